/*
 * Copies the fields of a JSON login into a new request object, in which the text fields stay
 * optional.
 */
#include "platform/login_records.h"

#include "base/json.h"
#include "base/numbers.h"

namespace qv {

Ref<LoginNormalReq> LoginNormalParam::parseLoginResult(std::string_view text) {
    const Ref<Json> json = Json::TryParse(text);
    if (!json || !json->IsObject()) return nullptr;
    auto request = New<LoginNormalReq>();
    request->loginName = json->FindText("loginName");
    request->sign = json->FindText("sign");
    request->user_id = json->FindText("user_id");
    request->token = json->FindText("token");
    request->ext = json->FindText("ext");
    // Without a "time" the record keeps its initial 0, which then looks the same as a "time" sent
    // as 0.
    if (const std::optional<std::string> time = json->FindText("time")) {
        const std::optional<std::int64_t> parsed = TryParse<std::int64_t>(*time);
        if (!parsed) return nullptr;
        request->time = *parsed;
    }
    return request;
}

}  // namespace qv
