#pragma name Unlit/Text Premultiplied
#pragma blend premultiplied
#pragma include soft_clip.inc

// As the text shader, for vertex colours that come with red, green and blue already times alpha: the glyph's coverage
// and the clip's fade scale all four channels alike.
vec4 Shade() {
    float fade = Clip(vec4(1.0)).a;
    return color * (MainTex(uv).a * fade);
}
