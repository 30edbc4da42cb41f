#pragma name Effect/GaussianBlur3
#pragma passes 2
#pragma float _BlurSize 0
#pragma vec4 _MainTexelSize 0 0 0 0

// A separable blur over five taps: pass 0 across, pass 1 down. "_BlurSize" spreads the taps further apart.
vec4 Shade() {
#if PASS == 0
    vec2 step = vec2(_MainTexelSize.x, 0.0) * (1.0 + _BlurSize);
#else
    vec2 step = vec2(0.0, _MainTexelSize.y) * (1.0 + _BlurSize);
#endif
    vec4 sum = MainTex(uv) * 0.4026;
    sum += (MainTex(uv + step) + MainTex(uv - step)) * 0.2442;
    sum += (MainTex(uv + step * 2.0) + MainTex(uv - step * 2.0)) * 0.0545;
    return sum;
}
