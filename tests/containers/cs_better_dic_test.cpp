/*
 * Checks a dictionary that can keep a list of keys and a list of values beside its map, against a
 * vector of pairs in order of addition. The map answers by key and the lists by position, so the
 * cases look at where the two part: repeated values, entries put into the map directly, and a map
 * replaced during a lookup.
 */
#include "containers/cs_better_dic.h"

#include <gmock/gmock.h>

#include "base/value.h"
#include "map_fixtures.h"
#include "sequence_fixtures.h"

namespace qv::test {
namespace {

using testing::ElementsAre;
using IntDic = CSBetterDic<int, int>;

TEST(CSBetterDic, RandomRunAgreesWithAModel) {
    Dice dice;
    // Bit 0 keeps the key list and bit 1 the value list, so 2 means values only.
    for (const int kept : {0, 1, 2, 3}) {
        const bool hasKeys = kept & 1;
        const bool hasValues = kept & 2;
        IntDic dic(hasKeys, hasValues);
        std::vector<std::pair<int, int>> model;
        for (int value = 1; value < 5000; ++value) {
            const int key = dice(1, 30);
            const auto entry = std::find_if(model.begin(), model.end(), [&](auto& e) { return e.first == key; });
            const bool present = entry != model.end();
            int found = -1;
            ASSERT_EQ(dic.TryGetValue(key, found), present);
            ASSERT_EQ(found, present ? entry->second : 0);
            // A missing key sets found to 0, which is no stored value because values start at 1.
            ASSERT_EQ(dic.ContainsValue(found), present);

            const int choice = dice(0, 200);
            if (choice == 0) {
                dic.Clear();
                model.clear();
            } else if (choice < 70) {
                dic.Remove(key);
                if (present) model.erase(entry);
            } else {
                const bool cover = choice % 2;
                dic.Add(key, value, cover);
                if (present && cover) entry->second = value;
                if (!present) model.emplace_back(key, value);
            }

            ASSERT_EQ(dic.Count(), std::ssize(model));
            for (int i = -1; i <= dic.Count(); ++i) {
                const auto expected = InRange(i, model.size()) ? model[i] : std::pair(0, 0);
                ASSERT_EQ(dic.GetKey(i), hasKeys ? expected.first : 0);
                ASSERT_EQ(dic.GetValue(i), hasValues ? expected.second : 0);
            }
        }
    }
}

TEST(CSBetterDic, TheValueListIsChangedAtTheFirstEqualValue) {
    IntDic dic(true, true);
    for (const auto& [key, value] : {std::pair(1, 5), {2, 7}, {3, 5}}) dic.Add(key, value, false);
    // The value list is searched for the old value 5 and changed at its first hit, which belongs
    // to key 1; the map itself changes key 3.
    dic.Add(3, 9, true);
    EXPECT_THAT(Walked(*dic.Values()), ElementsAre(9, 7, 5));
    EXPECT_EQ(dic.Item(1), 5);

    // Setting by key takes the old value 7 out and appends 8, where a covering Add writes in
    // place.
    dic.Item(2, 8);
    EXPECT_THAT(Walked(*dic.Values()), ElementsAre(9, 5, 8));
    EXPECT_THAT(Walked(*dic.Keys()), ElementsAre(1, 2, 3));
    EXPECT_THROW(dic.Item(4, 1), KeyNotFoundError);
    EXPECT_EQ(dic.Count(), 3);

    CSBetterList<int> matches;
    dic.FindAll([](int value, const Value& limit) { return value > limit.As<int>(); }, 5, matches);
    EXPECT_THAT(Walked(matches), ElementsAre(9, 8));
    EXPECT_EQ(dic.Find([](int value) { return value < 9; }), 5);
}

TEST(CSBetterDic, EntriesThatTheListsMissedHaveNoPosition) {
    IntDic keysOnly(true, false);
    keysOnly.Add(1, 10, false);
    keysOnly.Clear();
    // Without a value list an unknown key is accepted, but it reaches only the map.
    keysOnly.Item(2, 20);
    EXPECT_EQ(keysOnly.Item(2), 20);
    EXPECT_EQ(keysOnly.GetKey(0), 0);

    IntDic dic(true, true);
    dic.Dic()->Add(1, 10);
    dic.Add(1, 11, true);
    EXPECT_EQ(dic.Item(1), 11);
    EXPECT_EQ(dic.GetValue(0), 0);
    dic.Remove(1);
    EXPECT_EQ(dic.Count(), 0);
}

TEST(CSBetterDic, SurvivesAKeyThatReplacesTheMap) {
    CSBetterDic<Ref<ScriptKey>, int> dic(true, true);
    const auto key = New<ScriptKey>(1);
    dic.Add(key, 1, false);
    key->onEquals = [&] { dic.Dic(New<Dictionary<Ref<ScriptKey>, int>>()); };
    // An equal but separate key makes the stored key's Equals swap in an empty map, so the lookup
    // must keep the old map alive to answer 1.
    EXPECT_EQ(dic.Item(New<ScriptKey>(1)), 1);
    EXPECT_EQ(dic.Count(), 0);
}

}  // namespace
}  // namespace qv::test
