#pragma name Unlit/Transparent Colored
#pragma include soft_clip.inc

vec4 Shade() {
    return Clip(MainTex(uv) * color);
}
