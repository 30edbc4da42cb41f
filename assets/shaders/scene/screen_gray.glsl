#pragma name Custom/ScreenGray
#pragma blend opaque
#pragma float _LuminosityAmount 1

// The picture in shades of grey, by its luminance; _LuminosityAmount blends from the colours (0) to the grey (1).
vec4 Shade() {
    vec4 texel = MainTex(uv);
    float grey = dot(texel.rgb, vec3(0.299, 0.587, 0.114));
    return vec4(mix(texel.rgb, vec3(grey), _LuminosityAmount), texel.a);
}
