#pragma once

#include <string>
#include <vector>

#include "base/list.h"
#include "engine/maths/vector.h"
#include "engine/world/component.h"

namespace qv::engine {
class SceneObject;
}  // namespace qv::engine

namespace qv::widgets {
class Label;
class Sprite;
}  // namespace qv::widgets

namespace qv {

/// One emoticon of a chat message.
class QV_SCRIPT FaceInfo : public Object {
public:
    FaceInfo() = default;

    /// The vertex of the first character that stands in for the token.
    int idx = 0;
    /// Where the emoticon goes, in the first label's space.
    engine::Vector3 pos{0, 0, 0};
    /// The token, which is also the emoticon's sprite name.
    std::string m_name;
};

/// Lays a chat message with emoticon tokens ("[emoticon01]") and coloured segments ("[ff0000]red[-]") out on two
/// labels: the first prints the plain text with blanks where the emoticons go and filler where the segments were,
/// the second only the segments, padded so that each lands over its gap. Emoticons and one bubble per printed line
/// are then cloned from template sprites under the first label.
class QV_SCRIPT UIChatConstent : public engine::Component {
public:
    UIChatConstent() = default;

    Ref<widgets::Label> lb_constent;
    Ref<widgets::Label> lb_constent2;
    /// The emoticon and bubble-line templates.
    Ref<widgets::Sprite> face;
    Ref<widgets::Sprite> bubbleSpr;
    Ref<List<Ref<FaceInfo>>> FaceInfoList = New<List<Ref<FaceInfo>>>();
    /// Pixels that an emoticon needs at the end of a line.
    int faceWidth = 24;
    int offset_Y = 4;
    int offset_X = -2;
    /// The first label's line spacing, as of the last bubbles.
    int bubbleOffset = 0;

    /// An ideographic space and two spaces: what one emoticon takes on the first label.
    static constexpr std::string_view replaceSpace = "\u3000  ";
    static constexpr std::string_view mVoiceReplaceText = "                  ";
    /// The filler character, a no-break space.
    static constexpr std::string_view rpCharSpace1 = "\u00a0";
    static constexpr std::string_view pattern = R"(\[emoticon(\d+)\])";

    QV_PROPERTY const std::string& lbtext1() const { return _lbtext1; }
    QV_PROPERTY const std::string& lbtext2() const { return _lbtext2; }

    /// Splits the message onto the two labels and works out where its emoticons go.
    void FillData(std::string_view text);
    /// Makes the emoticons and the bubble lines of the last message.
    void CreateFace();

protected:
    void DropReferences() override;

private:
    struct Line {
        float right;
        float height;
        float bottom;
    };

    /// Whether the first text at `index` is an emoticon token: 1 when it is recorded, 0 when it does not fit on its
    /// line, -1 when nothing is printed. With `anyway` it is recorded whether it fits or not.
    int AddFaceList(const std::u16string& text, int index, bool anyway);
    void AddFace();
    /// Filler for the second label (or the first) that spans what `run` takes when printed on the other after
    /// `before`.
    std::u16string GetSapces(const std::u16string& run, widgets::Label& measuring, widgets::Label& filler,
                             const std::u16string& before, const std::u16string& soFar);
    void Gather(widgets::Label& label, const std::u16string& text, std::vector<engine::Vector3>& verts,
                std::vector<int>& indices) const;
    std::vector<Line> GetTextLines() const;
    /// The label's printed origin in its own space: where the printer's (0, 0) lands.
    static engine::Vector3 PrintOrigin(const widgets::Label& label);

    std::string _lbtext1;
    std::string _lbtext2;
    std::vector<engine::Vector3> mTempVerts;
    std::vector<int> mTempIndices;
    std::vector<engine::Vector3> mTempVerts2;
    std::vector<int> mTempIndices2;
    engine::Vector2 mCalculatedSize1{0, 0};
    engine::Vector2 mCalculatedSize2{0, 0};
    std::u16string strs;
};

}  // namespace qv
