/*
 * Edits a line of text held as UTF-16 and mirrors it into a label. At most one input is selected
 * at a time, through a single shared reference, and only that one reads the keyboard in `OnFrame`.
 * Typed text passes through `Insert` and `Validate`, while `Value` sets the text with just the
 * length limit applied. Both end in `Changed`, which refreshes the label before raising
 * `onChange`.
 */
#include "widgets/text_input.h"

#include "base/unicode.h"
#include "engine/input/input.h"
#include "engine/input/widget_message.h"
#include "widgets/label.h"

namespace qv::widgets {

using namespace engine;

namespace {

// Shared by all inputs. It holds a reference, so an input that goes away has to clear it, as
// `DropReferences` does.
Ref<TextInput>& SelectedInput() {
    static Ref<TextInput> selected;
    return selected;
}

bool IsDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

bool IsAsciiLetter(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool IsHighSurrogate(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}

bool IsLowSurrogate(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

char16_t ToUpper(char16_t c) {
    return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c;
}

char16_t ToLower(char16_t c) {
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

}  // namespace

std::string TextInput::Value() const {
    return ToUtf8(mText);
}

void TextInput::Value(std::string_view text) {
    std::u16string value = ToUtf16(text);
    // The limit counts UTF-16 units, so a surrogate pair uses two. With a limit of 3, two letters
    // and a pair are cut to three units, and the stranded half is then removed, leaving the two
    // letters.
    if (characterLimit > 0 && static_cast<int>(value.size()) > characterLimit) {
        value.resize(static_cast<std::size_t>(characterLimit));
        // Half a pair is not a character.
        if (!value.empty() && IsHighSurrogate(value.back())) value.pop_back();
    }
    // Setting the same text again raises no `onChange`.
    if (value == mText) return;
    mText = std::move(value);
    Changed();
}

bool TextInput::IsSelected() const {
    return SelectedInput().Get() == this;
}

void TextInput::IsSelected(bool selected) {
    // Also keeps an input that is not selected from clearing the selection of another.
    if (selected == IsSelected()) return;
    if (selected) {
        SelectedInput() = this;
    } else {
        SelectedInput() = nullptr;
    }
    // The label depends on the selection: an empty input shows `defaultText` only while
    // unselected.
    Show();
}

Ref<TextInput> TextInput::Selection() {
    return SelectedInput();
}

void TextInput::Insert(std::string_view text) {
    std::u16string typed = ToUtf16(text);
    bool changed = false;
    for (std::size_t i = 0; i < typed.size(); ++i) {
        const char16_t c = typed[i];
        // A pair goes in whole or not at all, and is not validated as a character of its own.
        if (IsHighSurrogate(c) && i + 1 < typed.size() && IsLowSurrogate(typed[i + 1])) {
            // Any validation but `None` refuses pairs, and `onValidate` is not asked about them.
            // At 4 units with a limit of 5 a pair is skipped, yet a single character after it can
            // still go in.
            if (validation == InputValidation::None &&
                (characterLimit <= 0 || static_cast<int>(mText.size()) + 2 <= characterLimit)) {
                mText.append(typed, i, 2);
                changed = true;
            }
            ++i;
            continue;
        }
        // Drops control characters, such as a newline in the text, and halves of broken pairs.
        if (c < 0x20 || c == 0x7F || IsHighSurrogate(c) || IsLowSurrogate(c)) continue;
        if (characterLimit > 0 && static_cast<int>(mText.size()) >= characterLimit) break;
        // Checked against the text as built so far, so under `Float` the input "1.2.3" becomes
        // "1.23": the second point finds one already there.
        const char16_t accepted = Validate(mText, static_cast<int>(mText.size()), c);
        if (accepted == 0) continue;
        mText.push_back(accepted);
        changed = true;
    }
    if (changed) Changed();
}

// Returns the character to add, possibly altered, or 0 to refuse it.
char16_t TextInput::Validate(const std::u16string& text, int position, char16_t added) {
    const auto has = [&](char16_t c) { return text.find(c) != std::u16string::npos; };
    // The start counts as following a space, so that `Name` capitalises the first letter.
    const char16_t before = position > 0 ? text[static_cast<std::size_t>(position) - 1] : u' ';
    char16_t c = added;
    switch (validation) {
        case InputValidation::None: break;
        case InputValidation::Integer:
            if (!IsDigit(c) && !(c == u'-' && position == 0 && !has(u'-'))) c = 0;
            break;
        case InputValidation::Float:
            if (!IsDigit(c) && !(c == u'-' && position == 0 && !has(u'-')) && !(c == u'.' && !has(u'.'))) c = 0;
            break;
        case InputValidation::Alphanumeric:
            if (!IsDigit(c) && !IsAsciiLetter(c)) c = 0;
            break;
        case InputValidation::Name:
            if (c == u' ') {
                if (position == 0 || before == u' ') c = 0;
            } else if (IsAsciiLetter(c)) {
                // "john SMITH" becomes "John Smith". Other ASCII is refused, while characters from
                // 0x80 up pass unchanged.
                c = before == u' ' ? ToUpper(c) : ToLower(c);
            } else if (c < 0x80) {
                c = 0;
            }
            break;
    }
    // The callback sees only what the built-in rule accepted, after any change of case, and may
    // replace it or return 0.
    if (c != 0 && onValidate) c = onValidate(text, position, c);
    return c;
}

void TextInput::Submit() {
    onSubmit();
}

bool TextInput::ReceiveMessage(std::string_view name, const qv::Value& argument) {
    const engine::WidgetMessage message = engine::WidgetMessageOf(name);
    if (message == engine::WidgetMessage::Press && argument.As<bool>()) {
        mPressedHere = true;
    } else if (message == engine::WidgetMessage::Click) {
        if (IsActiveAndEnabled()) IsSelected(true);
    } else {
        return Component::ReceiveMessage(name, argument);
    }
    return true;
}

void TextInput::OnFrame() {
    // Taken and cleared even while unselected, so that an old press cannot count for a later
    // frame.
    const bool pressedHere = std::exchange(mPressedHere, false);
    if (!IsSelected()) return;
    // A press that this input did not receive ends the selection.
    if (Input::WasPointerPressed(0) && !pressedHere) {
        IsSelected(false);
        return;
    }
    if (Input::WasKeyTyped(Key::Escape)) {
        IsSelected(false);
        return;
    }
    if (Input::WasKeyTyped(Key::Backspace)) DeleteLast();
    // Comes before the check for Return, so that text typed in the same frame is part of what is
    // submitted.
    if (!Input::TypedText().empty()) Insert(Input::TypedText());
    if (Input::WasKeyTyped(Key::Return) || Input::WasKeyTyped(Key::KeypadEnter)) {
        // Holds a reference until the handlers return, even if one of them clears the selection.
        const Ref<TextInput> self = this;
        Submit();
    }
}

void TextInput::OnDeactivated() {
    IsSelected(false);
}

void TextInput::DropReferences() {
    // Clears the shared reference directly, since `IsSelected(false)` would also write to the
    // label.
    if (IsSelected()) SelectedInput() = nullptr;
    label = nullptr;
    onValidate = {};
    onChange = {};
    onSubmit = {};
}

void TextInput::DeleteLast() {
    if (mText.empty()) return;
    mText.pop_back();
    // If a low half was just removed, its high half goes too, so one Backspace deletes the whole
    // character.
    if (!mText.empty() && IsHighSurrogate(mText.back())) mText.pop_back();
    Changed();
}

void TextInput::Changed() {
    Show();
    onChange();
}

void TextInput::Show() {
    if (!label) return;
    if (mText.empty() && !IsSelected()) {
        label->Text(defaultText);
    } else if (inputType == InputKind::Password) {
        // One star for each code point, so a surrogate pair shows as one and not two.
        std::u16string_view rest = mText;
        std::string stars;
        while (!rest.empty()) {
            TakeCodePoint(rest);
            stars += '*';
        }
        label->Text(stars);
    } else {
        label->Text(ToUtf8(mText));
    }
}

}  // namespace qv::widgets
