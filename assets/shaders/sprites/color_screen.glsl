#pragma name Mobile/DVH/ColorScreen
#pragma blend screen
#pragma include sprites/grey.inc

vec4 Shade() {
    return SpriteColor(MainTex(uv));
}
