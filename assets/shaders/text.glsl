#pragma name Unlit/Text
#pragma include soft_clip.inc

// Glyphs are white with their coverage as alpha, so the vertex colour gives the text its colour.
vec4 Shade() {
    return Clip(vec4(color.rgb, color.a * MainTex(uv).a));
}
