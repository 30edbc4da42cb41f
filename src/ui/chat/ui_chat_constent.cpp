#include "ui/chat/ui_chat_constent.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <regex>
#include <vector>

#include "base/numbers.h"
#include "base/unicode.h"
#include "engine/world/scene_object.h"
#include "ui/utility_obj.h"
#include "widgets/label.h"
#include "widgets/sprite.h"
#include "widgets/text_printer.h"

namespace qv {

using engine::Vector3;
using widgets::Label;
using widgets::TextPrinter;

namespace {

constexpr int kTokenLength = 12;
constexpr int kOpeningLength = 8;
constexpr std::u16string_view kClosing = u"[-]";
// Each emoticon and coloured segment is placed by laying out the message again, so a line of thousands of them, or a
// long one (which no player types, but a server may send), would hold the frame for seconds. A message lays out at
// most this many, and one longer than this is not laid out at all: the rest stays as it stands on the first label.
constexpr int kMostMarks = 64;
constexpr std::size_t kLongestLaidOut = 4096;

bool IsHex(char16_t c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

bool IsToken(const std::u16string& text, int index) {
    const auto at = static_cast<std::size_t>(index);
    if (text[at] != '[' || at + kTokenLength > text.size() || text[at + 11] != ']') return false;
    static const std::regex kPattern{std::string(UIChatConstent::pattern)};
    return std::regex_match(ToUtf8(std::u16string_view(text).substr(at, kTokenLength)), kPattern);
}

bool IsOpening(std::u16string_view text, std::size_t at) {
    if (at + kOpeningLength > text.size() || text[at] != '[' || text[at + 7] != ']') return false;
    for (std::size_t i = at + 1; i < at + 7; ++i) {
        if (!IsHex(text[i])) return false;
    }
    return true;
}

/// The coloured segments of a text, found in one pass, since a line of openings that never end would otherwise be
/// read to its end from each of them. Openings and closings never overlap, so each closing ends the latest opening
/// that is still open, as counting nested ones from that opening would find.
class Segments {
public:
    explicit Segments(std::u16string_view text) : mLengths(text.size()) {
        std::vector<std::size_t> open;
        for (std::size_t i = 0; i < text.size();) {
            if (IsOpening(text, i)) {
                open.push_back(i);
                i += kOpeningLength;
            } else if (text.substr(i, kClosing.size()) == kClosing) {
                i += kClosing.size();
                if (open.empty()) continue;
                mLengths[open.back()] = static_cast<std::uint32_t>(i - open.back());
                open.pop_back();
            } else {
                ++i;
            }
        }
    }

    /// The length of the segment that starts at `at`, its end included; 0 when there is none or it never ends.
    std::size_t LengthAt(std::size_t at) const { return at < mLengths.size() ? mLengths[at] : 0; }

private:
    std::vector<std::uint32_t> mLengths;
};

/// How wide the text prints from `startX` with the label's settings: x is where it ends on its last line, y what it
/// takes across its wraps.
engine::Vector2 Measure(const Label& label, std::u16string_view text, float startX) {
    label.ApplyPrinterSettings();
    return TextPrinter::MeasureFrom(ToUtf8(text), startX);
}

}  // namespace

void UIChatConstent::DropReferences() {
    FaceInfoList->Clear();
    lb_constent = nullptr;
    lb_constent2 = nullptr;
    face = nullptr;
    bubbleSpr = nullptr;
}

void UIChatConstent::FillData(std::string_view message) {
    _lbtext1 = message;
    _lbtext2.clear();
    FaceInfoList->Clear();
    if (!lb_constent || !lb_constent2) return;
    std::u16string first = ToUtf16(message);
    std::u16string second;
    const std::u16string blank = ToUtf16(replaceSpace);
    std::size_t runStart = 0;  // Where the text after the last segment begins.
    // Found again only after the text has changed.
    std::optional<Segments> segments;
    const bool laysOut = first.size() <= kLongestLaidOut;
    int marks = 0;
    for (std::size_t i = 0; laysOut && i < first.size() && marks < kMostMarks;) {
        if (IsToken(first, static_cast<int>(i))) {
            ++marks;
            // A token at the start of a line is taken even where it does not fit, so that the walk always ends.
            const bool lineStart = i == 0 || first[i - 1] == '\n';
            const int fits = AddFaceList(first, static_cast<int>(i), lineStart);
            if (fits == 1) {
                first.replace(i, kTokenLength, blank);
                i += blank.size();
                segments.reset();
            } else if (fits == 0) {
                first.insert(i, u"\n");
                ++i;
                segments.reset();
            } else {
                i += kTokenLength;
            }
            continue;
        }
        if (!segments) segments.emplace(first);
        const std::size_t length = segments->LengthAt(i);
        if (length == 0) {
            ++i;
            continue;
        }
        ++marks;
        const std::u16string segment = first.substr(i, length);
        second += GetSapces(first.substr(runStart, i - runStart), *lb_constent, *lb_constent2,
                            first.substr(0, runStart), second);
        first.erase(i, length);
        const std::u16string filler = GetSapces(segment, *lb_constent2, *lb_constent, second, first.substr(0, i));
        first.insert(i, filler);
        second += segment;
        i += filler.size();
        runStart = i;
        segments.reset();
    }
    if (runStart < first.size() && !second.empty()) {
        second += GetSapces(first.substr(runStart), *lb_constent, *lb_constent2, first.substr(0, runStart), second);
    }
    _lbtext1 = ToUtf8(first);
    _lbtext2 = ToUtf8(second);
    lb_constent->Text(_lbtext1);
    lb_constent2->Text(_lbtext2);
    Gather(*lb_constent, first, mTempVerts, mTempIndices);
    Gather(*lb_constent2, second, mTempVerts2, mTempIndices2);
    AddFace();
}

int UIChatConstent::AddFaceList(const std::u16string& text, int index, bool anyway) {
    Gather(*lb_constent, text, mTempVerts, mTempIndices);
    if (mTempIndices.empty()) return -1;
    for (std::size_t k = 0; k < mTempIndices.size(); ++k) {
        if (mTempIndices[k] != index) continue;
        const float left = mTempVerts[2 * k].x;
        lb_constent->ApplyPrinterSettings();
        const int width = TextPrinter::maxWidth;
        if (!anyway && width > 0 && left > static_cast<float>(width - faceWidth)) return 0;
        const auto info = New<FaceInfo>();
        info->idx = static_cast<int>(2 * k);
        info->m_name = ToUtf8(std::u16string_view(text).substr(static_cast<std::size_t>(index), kTokenLength));
        FaceInfoList->Add(info);
        return 1;
    }
    return -1;
}

void UIChatConstent::AddFace() {
    const Vector3 origin = PrintOrigin(*lb_constent);
    for (const Ref<FaceInfo>& info : FaceInfoList->Span()) {
        const auto at = static_cast<std::size_t>(info->idx);
        if (at + 1 >= mTempVerts.size()) continue;
        info->pos = origin + Vector3(mTempVerts[at].x + static_cast<float>(offset_X),
                                     mTempVerts[at + 1].y + static_cast<float>(offset_Y), 0);
    }
}

std::u16string UIChatConstent::GetSapces(const std::u16string& run, Label& measuring, Label& filler,
                                         const std::u16string& before, const std::u16string& soFar) {
    const float w1 = Measure(measuring, before, 0).x;
    mCalculatedSize1 = Measure(measuring, run, w1);
    mCalculatedSize2 = Measure(filler, ToUtf16(rpCharSpace1), 0);
    const float pitch = mCalculatedSize2.x;
    const float w2 = Measure(filler, soFar, 0).x;
    filler.ApplyPrinterSettings();
    const auto lineWidth = static_cast<float>(TextPrinter::maxWidth);
    const float target = mCalculatedSize1.y + (w1 > w2 ? w1 - w2 : 0);
    strs.clear();
    // A filler without width covers nothing.
    if (target <= 0 || pitch <= 0) return strs;
    const char16_t space = ToUtf16(rpCharSpace1)[0];
    float covered = 0;
    float x = w2;
    while (covered < target) {
        if (lineWidth > 0 && static_cast<float>(RoundToInt(x + pitch)) > lineWidth) {
            // The rest of the line counts as covered. The filler breaks the line itself, since the printer keeps a
            // run of no-break spaces together.
            covered += lineWidth - x;
            x = 0;
            strs += u'\n';
            if (covered >= target) break;
        }
        strs += space;
        x += pitch;
        covered += pitch;
    }
    return strs;
}

void UIChatConstent::Gather(Label& label, const std::u16string& text, std::vector<Vector3>& verts,
                            std::vector<int>& indices) const {
    label.ApplyPrinterSettings();
    TextPrinter::PrintExactCharacterPositions(ToUtf8(text), verts, indices);
    TextPrinter::maxWidth = 0;
}

Vector3 UIChatConstent::PrintOrigin(const Label& label) {
    const engine::Rect rect = label.LocalRect();
    return {rect.x, rect.YMax(), 0};
}

std::vector<UIChatConstent::Line> UIChatConstent::GetTextLines() const {
    std::vector<Line> lines;
    bool open = false;
    float top = 0;
    Line line{};
    for (std::size_t k = 0; k + 1 < mTempVerts.size(); k += 2) {
        const Vector3& left = mTempVerts[k];
        const Vector3& right = mTempVerts[k + 1];
        if (open && left.y == top) {
            line.right = std::max(line.right, right.x);
            line.bottom = right.y;
            continue;
        }
        if (open) lines.push_back({line.right, top - line.bottom, line.bottom});
        open = true;
        top = left.y;
        line = {right.x, 0, right.y};
    }
    if (open) lines.push_back({line.right, top - line.bottom, line.bottom});
    return lines;
}

void UIChatConstent::CreateFace() {
    if (!lb_constent || !lb_constent2) return;
    const Ref<engine::Transform> host = lb_constent->GetTransform();
    const std::vector<Ref<engine::Transform>> old(host->Children().begin(), host->Children().end());
    for (const Ref<engine::Transform>& child : old) engine::DestroyImmediately(child->Owner());
    for (const Ref<FaceInfo>& info : FaceInfoList->Span()) {
        if (!face) break;
        const auto made = UtilityObj::Instantiate(face->Owner());
        if (const auto sprite = made->FindComponent<widgets::Sprite>()) sprite->SpriteName(info->m_name);
        made->GetTransform()->SetParent(host, false);
        made->GetTransform()->LocalScale({1, 1, 1});
        made->GetTransform()->LocalPosition(info->pos);
        // Shown once under the label, so that it joins the label's panel.
        made->SetActive(true);
    }
    if (!bubbleSpr) return;
    const std::vector<Line> lines = GetTextLines();
    bubbleOffset = lb_constent->SpacingY();
    const Vector3 origin = PrintOrigin(*lb_constent);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        const auto made = UtilityObj::Instantiate(bubbleSpr->Owner());
        const int width = i + 1 < lines.size() ? lb_constent->Width() : Truncate(std::fabs(line.right));
        const int height =
            2 * static_cast<int>(std::ceil((std::fabs(line.height) + static_cast<float>(bubbleOffset)) / 2));
        if (const auto sprite = made->FindComponent<widgets::Sprite>()) sprite->SetDimensions(width, height);
        made->GetTransform()->SetParent(host, false);
        made->GetTransform()->LocalScale({1, 1, 1});
        const float bottom = origin.y + line.bottom;
        const int halfOffset = bubbleOffset / 2;
        const float y = 2 * std::floor((bottom + static_cast<float>(halfOffset)) / 2);
        made->GetTransform()->LocalPosition({origin.x, y, 0});
        made->SetActive(true);
    }
}

}  // namespace qv
