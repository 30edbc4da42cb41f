#pragma name Mobile/DVH/Black
#pragma include sprites/grey.inc

// A silhouette: black wherever the frame is drawn.
vec4 Shade() {
    return vec4(0.0, 0.0, 0.0, SpriteColor(MainTex(uv)).a);
}
