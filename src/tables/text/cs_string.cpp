/*
 * Finds texts for the player by id and fills in their values. The overloads that take an id and
 * arguments look the text up first and then use it as the format string, so placeholders belong in
 * the table's text. Joining works through one shared builder.
 */
#include "tables/text/cs_string.h"

#include "base/format.h"
#include "core/utility/cs_string_builder.h"
#include "tables/core/text_tables.h"

namespace qv {
namespace {

// Texts 1 and 2 hold one placeholder and text 5 holds two. `tip` hands them out unfilled, so the
// caller still has to format them.
constexpr std::pair<std::uint32_t, const char*> kBuiltInTips[] = {
    {1, "正在准备资源{0}%，不消耗流量，请稍等..."},
    {2, "正在初始化资源{0}%，不消耗流量，请稍等..."},
    {3, "正在初始化资源，请稍等..."},
    {4, "初始化资源失败，请重启游戏"},
    {5, "正在更新游戏运行必需的数据 {0}/{1}MB"},
    {6, "正在为您解压资源包（过程不消耗流量）"},
    {7, "正在获取更新列表"},
    {8, "随机石"},
    {9, "回城石"},
    {10, "无"},
    {11, "铁仙丹"},
    {12, "铜仙丹"},
    {13, "小还丹"},
    {14, "大还丹"},
    {15, "[EEE5C7]提示"},
    {16, "[b8a586]是否退出游戏？[-]"},
    {17, "请确认用户协议"},
};

}  // namespace

const Ref<Dictionary<std::uint32_t, std::string>>& CSString::tip() {
    // Built on the first call and then shared: what a caller changes in this dictionary, later
    // callers see.
    static const auto tips = [] {
        auto made = New<Dictionary<std::uint32_t, std::string>>();
        for (const auto& [id, text] : kBuiltInTips) made->Add(id, text);
        return made;
    }();
    return tips;
}

std::string CSString::Format(std::string_view format, std::span<const Value> args) {
    return FormatValues(format, args);
}

std::string CSString::Format(int tableID) {
    return ClientTipsTableManager::GetContext(tableID);
}

std::string CSString::Format(int tableID, std::span<const Value> args) {
    return Format(Format(tableID), args);
}

std::string CSString::Format2(int tableID) {
    Ref<TABLE::PROMPTWORD> prompt;
    return PromptWordTableManager::Instance()->TryGetValue(tableID, prompt) ? prompt->dec() : "";
}

std::string CSString::Format2(std::uint32_t tableID, std::span<const Value> args) {
    // The table's keys are signed; a larger id wraps, as it always has.
    return Format(Format2(static_cast<int>(tableID)), args);
}

std::string CSString::CombineString(std::span<const std::string> x_str) {
    return x_str.empty() ? std::string() : StringTool::GetText(x_str);
}

std::string StringTool::GetText(std::span<const std::string> args) {
    // The builder may still hold text from earlier use, which would otherwise start the result.
    CSStringBuilder::Clear();
    for (const std::string& text : args) CSStringBuilder::Append(text);
    return CSStringBuilder::ToString();
}

}  // namespace qv
