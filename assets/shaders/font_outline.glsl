#pragma name Custom/FontOutLine
#pragma vec4 _Color 1 1 1 1
#pragma vec4 _OutlineColor 0 0 0 1
#pragma float _OutLineSize 1
#pragma texture _OutlineTex

// Text with a rim, baked by the font: the outline texture's alpha is the glyph's coverage, and its colour is that
// coverage spread by the outline width ("_OutLineSize", which chose the texture), which lies beneath the glyph in the
// outline colour.
vec4 Shade() {
    vec4 baked = texture(_OutlineTex, uv);
    vec4 tint = color * _Color;
    float glyph = baked.a;
    float rim = baked.r;
    vec3 rgb = mix(_OutlineColor.rgb, tint.rgb, glyph);
    float alpha = max(glyph, rim * _OutlineColor.a);
    return vec4(rgb, alpha * tint.a);
}
