#include "engine/net/http_form.h"

#include "engine/net/url.h"

namespace qv::engine {

void HttpForm::AddField(std::string_view name, std::string_view value) {
    if (!mEncoded.empty()) mEncoded += '&';
    mEncoded += EscapeUrlText(name) + '=' + EscapeUrlText(value);
}

void HttpForm::AddField(std::string_view name, int value) {
    AddField(name, std::to_string(value));
}

}  // namespace qv::engine
