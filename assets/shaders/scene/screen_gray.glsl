#pragma name Custom/ScreenGray
#pragma blend opaque

// The picture in shades of grey, by its luminance.
vec4 Shade() {
    vec4 texel = MainTex(uv);
    float grey = dot(texel.rgb, vec3(0.299, 0.587, 0.114));
    return vec4(vec3(grey), texel.a);
}
