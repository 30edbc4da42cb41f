#pragma name Mobile/DVH/ColorAdd
#pragma blend add
#pragma include sprites/grey.inc

vec4 Shade() {
    return SpriteColor(MainTex(uv));
}
