#pragma name Unlit/water
#pragma float _Time 0
#pragma include sprites/grey.inc

// Water ripples: the picture sways a little with time.
vec4 Shade() {
    vec2 sway = vec2(sin(_Time * 2.0 + uv.y * 12.0), cos(_Time * 1.7 + uv.x * 12.0)) * 0.004;
    return SpriteColor(MainTex(uv + sway));
}
