#pragma name Unlit/Transparent Colored Gray
#pragma include soft_clip.inc

// The picture in shades of grey, as a disabled control shows it.
vec4 Shade() {
    vec4 tinted = MainTex(uv) * color;
    float grey = dot(tinted.rgb, vec3(0.299, 0.587, 0.114));
    return Clip(vec4(grey, grey, grey, tinted.a));
}
