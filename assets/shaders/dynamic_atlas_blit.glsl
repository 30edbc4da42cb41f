#pragma name DynamicAtlas/GraphicBlit
#pragma blend opaque
// Where the source lies: its offset as a share of its size, and the destination's size over the source's.
#pragma vec4 _SrcOffset 0 0 1 1
// The destination's rectangle: its lower and upper corners as shares of the destination.
#pragma vec4 _DrawRect 0 0 1 1

// Copies the source unscaled into the rectangle and leaves every other pixel as it was.
vec4 Shade() {
    if (any(lessThan(uv, _DrawRect.xy)) || any(greaterThanEqual(uv, _DrawRect.zw))) discard;
    return MainTex(_SrcOffset.xy + (uv - _DrawRect.xy) * _SrcOffset.zw);
}
