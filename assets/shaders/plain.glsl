#pragma name Engine/Plain
#pragma vec4 _Color 1 1 1 1

vec4 Shade() {
    return MainTex(uv) * color * _Color;
}
