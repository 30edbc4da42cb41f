#pragma name UI/Scroll Light
#pragma include soft_clip.inc
#pragma float _Time 0
#pragma float _WidthRate 1
#pragma float _HeightRate 1
#pragma float _XOffset 0
#pragma float _YOffset 0
#pragma float _UVSpeed 2

// A light band that sweeps diagonally across one sprite of an atlas. The rates and offsets give the sprite's
// rectangle as fractions of the texture, so that the band crosses the sprite and not the whole atlas. The vertex
// colour is the switch: magenta (1, 0, 1) turns the light on and tints nothing; any other colour tints as usual.
vec4 Shade() {
    vec4 texel = MainTex(uv);
    float on = step(0.5, color.r) * (1.0 - step(0.5, color.g)) * step(0.5, color.b);
    vec2 local = (uv - vec2(_XOffset, _YOffset)) / max(vec2(_WidthRate, _HeightRate), vec2(0.00001));
    // The band's centre runs from before the left edge to past the right one, once every 4 / _UVSpeed seconds.
    float centre = fract(_Time * _UVSpeed * 0.25) * 2.0 - 0.5;
    float band = 1.0 - smoothstep(0.0, 0.12, abs(local.x + local.y * 0.4 - centre));
    vec3 tint = mix(color.rgb, vec3(1.0), on);
    return Clip(vec4(texel.rgb * tint + vec3(0.6 * band * on * texel.a), texel.a * color.a));
}
