#pragma once
// Image: a sprite (or a plain colour) filling the element's rectangle. Sliced images keep the
// sprite's border unstretched (panels with rounded corners at any size); filled images show
// the part of themselves given by the fill amount, along an axis or round the centre. The fill
// amount is kept as set (a life bar may be over full for a frame); the display clamps it to 0..1.

#include "engine/ui/graphic.h"
#include "engine/render/sprite.h"

namespace rezo {

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right, 2 top, 3 left.
    enum FillOrigin { Left = 0, Right = 1, Bottom = 0, Top = 1 };

    SpriteRef sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true;
    float fillAmount = 1;

    // The fill as drawn: the fill amount clamped to 0..1.
    float shownFill() const;

    void PopulateMesh(UiMesh& mesh, UiAtlas& atlas, float pixelsPerUnit) override;

private:
    void Sliced(UiMesh& mesh, Vec2 lo, Vec2 hi, Vec2 uvLo, Vec2 uvHi, Color c) const;
    void Radial(UiMesh& mesh, Vec2 lo, Vec2 hi, Vec2 uvLo, Vec2 uvHi, Color c, float fill) const;
};

}  // namespace rezo
