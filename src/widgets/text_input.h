#pragma once

#include <string>

#include "base/callback.h"
#include "base/event.h"
#include "engine/world/component.h"

namespace qv::widgets {

class Label;

enum class QV_SCRIPT InputValidation {
    None,
    /// Digits, with a minus sign first.
    Integer,
    /// Digits and one point, with a minus sign first.
    Float,
    /// ASCII letters and digits.
    Alphanumeric,
    /// Letters and single spaces, each word starting in upper case.
    Name,
};

enum class QV_SCRIPT InputKind {
    Standard,
    /// Shows a star for each character.
    Password,
};

/// A line of text that the player types into once a click has selected it. It takes the engine's typed text, so the
/// keyboard, an input method and the driver all reach it; Backspace deletes, Return submits, Escape or a press
/// elsewhere ends the selection. The text is kept and counted in UTF-16 units.
class QV_EXTENSIBLE TextInput : public engine::Component {
public:
    /// Given the text so far, the place of the insertion and the character, gives the character to insert or 0 to
    /// refuse it.
    using Validator = Callback<char16_t(const std::u16string& text, int position, char16_t added)>;

    TextInput() = default;

    /// Shows the text, or `defaultText` while it is empty and not selected.
    Ref<Label> label;
    std::string defaultText;
    InputValidation validation = InputValidation::None;
    InputKind inputType = InputKind::Standard;
    /// In UTF-16 units; 0 for none.
    int characterLimit = 0;
    /// Asked after `validation` for each character.
    Validator onValidate;
    /// Raised when the text changes, and when Return is pressed while it is selected.
    Event<> onChange{this};
    Event<> onSubmit{this};

    QV_PROPERTY std::string Value() const;
    /// Sets the text as it stands, without validation but within the limit.
    QV_PROPERTY void Value(std::string_view text);
    QV_PROPERTY bool IsSelected() const;
    QV_PROPERTY void IsSelected(bool selected);
    /// The input that typed text goes to, or null.
    QV_PROPERTY static Ref<TextInput> Selection();

    /// Inserts typed text at the end, character by character through the validation.
    virtual void Insert(std::string_view text);
    /// The character to insert, or 0 to refuse it.
    virtual char16_t Validate(const std::u16string& text, int position, char16_t added);
    virtual void Submit();

    QV_NATIVE bool ReceiveMessage(std::string_view name, const qv::Value& argument) override;

protected:
    void OnStarted() override { Show(); }
    void OnFrame() override;
    void OnDeactivated() override;
    void DropReferences() override;

private:
    void DeleteLast();
    void Changed();
    void Show();

    std::u16string mText;
    bool mPressedHere = false;  // The pointer went down on it this frame.
};

}  // namespace qv::widgets
