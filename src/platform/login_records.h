#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/object.h"

namespace qv {

/// A login that the channel reports with several parameters.
class QV_SCRIPT LoginInfo final : public Object {
public:
    /// The channel's platform id, ":" and the channel's user id.
    std::optional<std::string> userId;
    std::optional<std::string> token;
    std::optional<std::string> sign;
    std::optional<std::string> ext;
    bool isBindPhone = false;
    std::optional<std::string> loginType;
    /// As the channel sends it.
    std::optional<std::string> time;
    bool haveWhitePaper = false;
    bool isWhitePaper = false;
    bool isError = false;
    /// The channel's game id.
    std::optional<std::string> gid;
};

/// A login that the channel reports with one parameter.
class QV_SCRIPT LoginResult final : public Object {
public:
    int code = 0;
    std::optional<std::string> message;
    std::optional<std::string> openUid;
    bool isBindPhone = false;
};

/// A login request as the scripts receive it from the channel.
class QV_SCRIPT LoginNormalReq final : public Object {
public:
    std::optional<std::string> loginName;
    std::optional<std::string> sign;
    std::int64_t time = 0;
    std::optional<std::string> user_id;
    std::optional<std::string> token;
    std::optional<std::string> ext;
};

class QV_SCRIPT LoginNormalParam {
public:
    LoginNormalParam() = delete;

    /// Null unless the text is a JSON object whose "time", if it has one, is a whole number.
    static Ref<LoginNormalReq> parseLoginResult(std::string_view text);
};

/// What a purchase is about. Purchases themselves travel as JSON that the scripts make.
class QV_SCRIPT BuyItemInfo final : public Object {
public:
    int coinCount = 0;
    int bindCoinCount = 0;
    int reminCoinCount = 0;
    int reminBindCounCount = 0;
    int buyItemCount = 0;
    std::optional<std::string> itemName;
    std::optional<std::string> itemDesc;
    std::int64_t roleID = 0;
    std::optional<std::string> roleName;
    int serverID = 0;
};

class QV_SCRIPT RoleData final : public Object {
public:
    std::optional<std::string> roleName;
    int district = 0;
    int server = 0;
};

}  // namespace qv
