#pragma name Mobile/DVH/ColorSet
#pragma include sprites/grey.inc

vec4 Shade() {
    return SpriteColor(MainTex(uv));
}
