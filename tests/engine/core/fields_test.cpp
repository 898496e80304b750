// Field lists: what a class declares is what setting, listing and copying see.
#include "engine/Fields.h"

#include <gtest/gtest.h>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Loop.h"
#include "engine/Transform.h"
#include "support/WorldTest.h"

using namespace engine;

namespace {

enum class Mode { Spin, Swing };

// Has no fields, so its list is expected to be empty. As the type wanted by Saw's mount reference,
// it lets an object either fit that reference or be refused.
struct Mount : Component {
    ENGINE_COMPONENT(Mount)
};

struct Base : Component {
    float speed = 0;
    Ref<Transform> pivot;
    // Base is not declared as a component itself; its two fields reach a list through the Inherit
    // call in Saw.
    static void DeclareFields(FieldList<Base>& f) {
        f.Value("speed", &Base::speed);
        f.Ref("pivot", &Base::pivot);
    }
};

struct Saw : Base {
    ENGINE_COMPONENT(Saw)
    Mode mode = Mode::Spin;
    Vector2 range;
    Ref<Mount> mount;
    std::vector<Ref<GameObject>> sparks;
    Ref<GameObject> heading;
    int rangeSets = 0;
    static void DeclareFields(FieldList<Saw>& f) {
        // The order of these calls is the order of the list, so inheriting first puts speed and
        // pivot ahead of mode.
        f.Inherit<Base>();
        f.Enum("mode", &Saw::mode, {{"Spin", Mode::Spin}, {"Swing", Mode::Swing}});
        // Set through code instead of a member pointer, so the value type is spelled out. The
        // counter shows that the setter really ran this function and did not write the member
        // directly.
        f.Value<Vector2>("range", [](Saw& s, Vector2 v) {
            s.range = v;
            ++s.rangeSets;
        });
        f.Ref("mount", &Saw::mount);
        f.RefList("sparks", &Saw::sparks);
        // State() turns off the authored flag that the other fields have. The field stays in the
        // list, so copying still handles it.
        f.Ref("heading", &Saw::heading).State();
    }
};

// Declares nothing of its own: it has its base's fields.
struct QuietSaw : Saw {
    ENGINE_COMPONENT(QuietSaw)
};

// Compiles without complaint; the repeated name comes to light when the list is built, on the call
// to FieldsOf.
struct Twice : Component {
    ENGINE_COMPONENT(Twice)
    int a = 0;
    static void DeclareFields(FieldList<Twice>& f) {
        f.Value("a", &Twice::a);
        f.Value("a", &Twice::a);
    }
};

using Fields = test_support::WorldTest;

}  // namespace

TEST_F(Fields, AClassListsItsBasesFieldsThenItsOwnWithTheirKinds) {
    const ClassFields& saw = FieldsOf<Saw>();
    EXPECT_EQ(saw.name(), "Saw");
    struct Want {
        const char* name;
        FieldKind kind;
        const char* target;
        bool authored;
    };
    // Base's two fields, then Saw's five in declared order. The target is the wanted class for
    // references and empty for values and enums.
    const Want want[] = {{"speed", FieldKind::Value, "", true},
                         {"pivot", FieldKind::Ref, "Transform", true},
                         {"mode", FieldKind::Enum, "", true},
                         {"range", FieldKind::Value, "", true},
                         {"mount", FieldKind::Ref, "Mount", true},
                         {"sparks", FieldKind::RefList, "GameObject", true},
                         {"heading", FieldKind::Ref, "GameObject", false}};
    // Stops the test on a different size, because the loop below indexes the list by the length of
    // the expected table.
    ASSERT_EQ(saw.fields().size(), std::size(want));
    for (size_t i = 0; i < std::size(want); ++i) {
        const FieldInfo& f = saw.fields()[i];
        EXPECT_EQ(f.name, want[i].name);
        EXPECT_EQ(f.kind, want[i].kind) << f.name;
        EXPECT_EQ(f.target, want[i].target) << f.name;
        EXPECT_EQ(f.authored, want[i].authored) << f.name;
    }
    EXPECT_EQ(saw.Find("range")->type, ValueType::Vector2);
    ASSERT_EQ(saw.Find("mode")->members.size(), 2u);
    EXPECT_EQ(saw.Find("mode")->members[1].name, "Swing");
    // A class without its own DeclareFields gets the whole inherited list, all seven fields, but
    // under its own class name.
    EXPECT_EQ(FieldsOf<QuietSaw>().fields().size(), saw.fields().size());
    EXPECT_EQ(FieldsOf<QuietSaw>().name(), "QuietSaw");
    EXPECT_TRUE(FieldsOf<Mount>().fields().empty());
}

TEST_F(Fields, SettersReachMembersBaseMembersAndCode) {
    GameObject* go = GameObject::Create("saw");
    auto* saw = go->AddComponent<Saw>();
    const ClassFields& list = saw->Fields();
    list.Find("speed")->set(*saw, 2.5f);
    // An enum field is set by its number: Swing is passed as 1.
    list.Find("mode")->set(*saw, static_cast<int>(Mode::Swing));
    list.Find("range")->set(*saw, Vector2{1, 2});
    EXPECT_FLOAT_EQ(saw->speed, 2.5f);
    EXPECT_EQ(saw->mode, Mode::Swing);
    EXPECT_EQ(saw->range, (Vector2{1, 2}));
    EXPECT_EQ(saw->rangeSets, 1);
}

TEST_F(Fields, ReferencesTakeTheWantedPartOfAnObjectOrRefuseIt) {
    GameObject* go = GameObject::Create("saw");
    auto* saw = go->AddComponent<Saw>();
    GameObject* bare = GameObject::Create("bare");
    GameObject* holder = GameObject::Create("holder");
    auto* mount = holder->AddComponent<Mount>();
    const ClassFields& list = saw->Fields();

    // The last argument is the position in a list and is 0 for a single reference. Pivot wants a
    // Transform, so even an object without added components fits, and its transform is what gets
    // stored.
    EXPECT_TRUE(list.Find("pivot")->setRef(*saw, bare, 0));
    EXPECT_EQ(saw->pivot.get(), bare->transform());
    // A refusal returns false and leaves the reference as it was, here empty.
    EXPECT_FALSE(list.Find("mount")->setRef(*saw, bare, 0)) << "an object without a Mount";
    EXPECT_EQ(saw->mount.get(), nullptr);
    EXPECT_TRUE(list.Find("mount")->setRef(*saw, holder, 0));
    EXPECT_EQ(saw->mount.get(), mount);
    // Null is not refused: it succeeds and clears the mount set just before.
    EXPECT_TRUE(list.Find("mount")->setRef(*saw, nullptr, 0));
    EXPECT_EQ(saw->mount.get(), nullptr);

    // A list grows to the entry set; the entries between stay empty.
    EXPECT_TRUE(list.Find("sparks")->setRef(*saw, holder, 2));
    ASSERT_EQ(saw->sparks.size(), 3u);
    EXPECT_EQ(saw->sparks[0].get(), nullptr);
    EXPECT_EQ(saw->sparks[2].get(), holder);
    // Empty entries are reported as null and not skipped, so a target's position matches its
    // position in the list.
    const auto targets = list.Find("sparks")->targets(*saw);
    EXPECT_EQ(targets, (std::vector<const Object*>{nullptr, nullptr, holder}));
}

// The copied component is a QuietSaw, so its references are found through a list inherited over
// two levels: pivot from Base, the others from Saw.
TEST_F(Fields, ACopyPointsEveryListedReferenceIntoItselfAndKeepsOutsideOnes) {
    GameObject* outside = GameObject::Create("outside");
    GameObject* tpl = GameObject::CreateTemplate("saw");
    GameObject* part = GameObject::Create("part", tpl->transform());
    part->AddComponent<Mount>();
    auto* saw = tpl->AddComponent<QuietSaw>();
    saw->pivot = part->transform();
    saw->mount = part->GetComponent<Mount>();
    // One list mixes both cases: the entry for the child must change to the copied child, while
    // the entry for the outside object must stay.
    saw->sparks = {part, outside};
    saw->heading = part;

    GameObject* copy = Instantiate(tpl);
    auto* copied = copy->GetComponent<QuietSaw>();
    GameObject* copiedPart = copy->transform()->Find("part")->gameObject();
    EXPECT_EQ(copied->pivot.get(), copiedPart->transform());
    EXPECT_EQ(copied->mount.get(), copiedPart->GetComponent<Mount>());
    EXPECT_EQ(copied->sparks[0].get(), copiedPart);
    EXPECT_EQ(copied->sparks[1].get(), outside);
    EXPECT_EQ(copied->heading.get(), copiedPart) << "state references are copied into the copy too";
}

TEST_F(Fields, ANameDeclaredTwiceIsRefused) {
    EXPECT_THROW(FieldsOf<Twice>(), std::logic_error);
}
