#pragma name Mobile/DVH/Blend
#pragma include sprites/grey.inc

vec4 Shade() {
    return SpriteColor(MainTex(uv));
}
