#pragma name Mobile/DVH/Alpha Blended
#pragma include sprites/grey.inc

vec4 Shade() {
    return SpriteColor(MainTex(uv));
}
