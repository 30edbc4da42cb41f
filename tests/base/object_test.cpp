/*
 * Tests the object core: counted and weak references, checked casts, errors, callbacks, events and
 * Value. Probe reports its own death through a counter, which shows when an object is freed, and
 * records the numbers its handlers receive. It also inherits Named, a class unrelated to Object,
 * so references have to count and cast across the two.
 */
#include "base/object.h"

#include <gmock/gmock.h>

#include "base/event.h"
#include "base/value.h"

namespace qv {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class Named {
public:
    virtual ~Named() = default;
    virtual std::string Name() const = 0;
};

class Probe : public Named, public Object {
public:
    // Takes and drops a reference to itself during construction; this must not free the object
    // half built.
    explicit Probe(int* deaths = nullptr) : mDeaths(deaths) { const Ref<Probe> passing = this; }
    ~Probe() override {
        // The count rises and falls once more during destruction, which must not start a second
        // one.
        const Ref<Probe> passing = this;
        if (mDeaths) ++*mDeaths;
    }

    std::string Name() const override { return "probe"; }
    void Destroy() { MarkDestroyed(); }
    void Note(int number) { notes.push_back(number); }
    void NoteNegated(int number) { notes.push_back(-number); }

    std::vector<int> notes;
    Event<int> onChanged{this};

private:
    // Optional and not owned; the counter has to outlive the probe.
    int* mDeaths;
};

class Other : public Object {};

TEST(Ref, FreesOnceWithTheLastReferenceEvenThroughAnInterface) {
    int deaths = 0;
    Ref<Probe> probe = New<Probe>(&deaths);
    const Weak<Probe> weak = probe;
    Ref<Named> named = probe;

    probe = nullptr;
    EXPECT_EQ(named->Name(), "probe");
    // Lock's reference is a temporary, gone before named lets go of the last one.
    EXPECT_EQ(weak.Lock(), named);

    named = nullptr;
    EXPECT_EQ(deaths, 1);
    EXPECT_FALSE(weak);
    EXPECT_THROW(weak->Name(), NullReferenceError);
}

TEST(Ref, ADestroyedObjectTestsFalseButCanStillBeRead) {
    const auto probe = New<Probe>();
    probe->Destroy();
    EXPECT_FALSE(probe);
    EXPECT_EQ(probe, nullptr);
    // IsEmpty asks whether a reference is held, while the tests above also treat a destroyed
    // object as null.
    EXPECT_FALSE(probe.IsEmpty());
    EXPECT_EQ(probe->Name(), "probe");
    EXPECT_EQ(UseCount(*probe), 1);
}

TEST(Ref, CastsAreChecked) {
    const Ref<Object> object = New<Probe>();
    EXPECT_TRUE(As<Named>(object));
    EXPECT_FALSE(As<Other>(object));
    EXPECT_THROW(Cast<Other>(object), InvalidCastError);
    EXPECT_FALSE(Cast<Other>(Ref<Object>()));
}

TEST(Error, NamesItsKindArgumentAndPlace) {
    try {
        ThrowArgumentNull("key");
    } catch (const ArgumentError& error) {
        EXPECT_EQ(error.Kind(), ErrorKind::ArgumentNull);
        EXPECT_EQ(error.ToString(), "ArgumentNullError: An argument is null. (argument 'key')");
        EXPECT_THAT(error.StackText(), HasSubstr("testing::Test::Run"));
    }
}

TEST(Callback, ComparesByTargetAndMethod) {
    using Handler = Callback<void(int)>;
    const auto a = New<Probe>();
    const auto b = New<Probe>();
    const Handler note = Bind(a, &Probe::Note);
    const auto lambda = [](int) {};
    const Handler closure = lambda;

    EXPECT_EQ(note, Handler(BindWeak(a, &Probe::Note)));
    EXPECT_NE(note, Handler(Bind(b, &Probe::Note)));
    EXPECT_NE(note, Handler(Bind(a, &Probe::NoteNegated)));
    EXPECT_EQ(Handler(+lambda), Handler(+lambda));
    // A copy of a callback equals it, but two callbacks made from one lambda differ.
    EXPECT_EQ(closure, Handler(closure));
    EXPECT_NE(closure, Handler(lambda));
    EXPECT_THROW(Handler()(1), NullReferenceError);
}

TEST(Callback, OnlyAStrongOneKeepsItsTarget) {
    int deaths = 0;
    auto probe = New<Probe>(&deaths);
    Callback<void(int)> strong = Bind(probe, &Probe::Note);
    const Callback<void(int)> weak = BindWeak(probe, &Probe::Note);

    probe = nullptr;
    EXPECT_EQ(deaths, 0);
    strong = nullptr;
    EXPECT_EQ(deaths, 1);
    // The target is gone, so the call passes without effect or error.
    weak(1);
}

TEST(Event, CallsTheHandlersThatWereThereAtTheStart) {
    const auto probe = New<Probe>();
    Event<int> event;
    event += [&](int) {
        event -= Bind(probe, &Probe::Note);
        event += Bind(probe, &Probe::NoteNegated);
    };
    event += Bind(probe, &Probe::Note);

    // The first raise still calls Note, removed meanwhile, and not the new NoteNegated. The second
    // begins with NoteNegated in place, and the one added during it waits, so the notes are 1 and
    // -2.
    event(1);
    event(2);
    EXPECT_THAT(probe->notes, ElementsAre(1, -2));
}

TEST(Event, HoldsItsOwnerUntilTheRaiseIsOver) {
    int deaths = 0;
    auto probe = New<Probe>(&deaths);
    // Drops the last outside reference during the raise; the event's owner must survive until the
    // remaining handler has run.
    probe->onChanged += [&](int) { probe = nullptr; };
    probe->onChanged += [&](int) { EXPECT_EQ(deaths, 0); };
    probe->onChanged(0);
    EXPECT_EQ(deaths, 1);
}

TEST(Value, MatchesReferencesByKinshipAndAllElseExactly) {
    struct Point {
        int x;
        bool operator==(const Point&) const = default;
    };
    const Value reference = New<Probe>();
    EXPECT_TRUE(reference.Is<Ref<Named>>());
    EXPECT_FALSE(reference.Is<Ref<Other>>());
    EXPECT_EQ(reference.As<Ref<Named>>()->Name(), "probe");

    EXPECT_EQ(Value(-5).As<int>(), -5);
    // Numbers are not converted, even where the value would fit.
    EXPECT_THROW(Value(5).As<std::int64_t>(), InvalidCastError);
    EXPECT_NE(Value(5), Value(5u));
    EXPECT_EQ(Value("text"), Value(std::string("text")));
    EXPECT_EQ(Value::From(Point{3}), Value::From(Point{3}));
    EXPECT_FALSE(Value::From(Point{3}).Is<Ref<Object>>());

    EXPECT_FALSE(Value().Is<Ref<Object>>());
    // An empty Value reads as an empty optional, but a plain int has no such state and raises.
    EXPECT_FALSE(Value().As<std::optional<std::string>>());
    EXPECT_THROW(Value().As<int>(), NullReferenceError);
}

}  // namespace
}  // namespace qv
