#pragma name Custom/FontOutLine
#pragma vec4 _Color 1 1 1 1
#pragma vec4 _OutlineColor 0 0 0 1
#pragma float _OutLineSize 1
#pragma vec4 _MainTexelSize 0 0 1 1

// Text with a rim: the glyph's coverage, spread by the outline size in texels, lies beneath it in the outline colour.
vec4 Shade() {
    vec2 step = _MainTexelSize.xy * _OutLineSize;
    float rim = 0.0;
    for (int i = 0; i < 8; ++i) {
        float angle = float(i) * 0.785398;
        rim = max(rim, MainTex(uv + step * vec2(cos(angle), sin(angle))).a);
    }
    vec4 tint = color * _Color;
    float glyph = MainTex(uv).a;
    vec3 rgb = mix(_OutlineColor.rgb, tint.rgb, glyph);
    float alpha = max(glyph, rim * _OutlineColor.a);
    return vec4(rgb, alpha * tint.a);
}
