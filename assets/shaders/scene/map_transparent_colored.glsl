#pragma name Unlit/Unlit - Map Transparent Colored

// Terrain blocks: the picture, tinted by the vertex colour.
vec4 Shade() {
    return MainTex(uv) * color;
}
