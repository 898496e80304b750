#include "gameplay/Registration.h"

#include <cmath>
#include <memory>
#include <string>

#include "art/Art.h"
#include "engine/AudioSource.h"
#include "engine/LineRenderer.h"
#include "engine/ParticleSystem.h"
#include "engine/Physics2D.h"
#include "engine/Resources.h"
#include "engine/SkeletonAnimation.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextRenderer.h"
#include "gameplay/ActiveTrap.h"
#include "gameplay/Balance.h"
#include "gameplay/LevelController.h"
#include "gameplay/StickmanController.h"
#include "gameplay/StickmanPart.h"
#include "gameplay/ToolRandomLevel.h"
#include "gameplay/TurrnOffHint.h"
#include "gameplay/traps/TrapRegistration.h"
#include "level/ComponentRegistry.h"
#include "level/TiledLoader.h"

namespace Zorvin::Levels {

// A reference that an engine component takes through a setter (a joint's connected body): the
// object is found once the whole file is built, and then handed to the setter.
template <class T>
struct LateRef {
    struct Slot {
        std::function<void(T*)> then;
    };
    std::shared_ptr<Slot> slot = std::make_shared<Slot>();
};

template <class T>
struct FieldTraits<LateRef<T>> {
    static void Set(LateRef<T>& f, const PropertyValue& v, const FieldSource& s, Deferred& later) {
        const int id = convert::ToObjectId(v, s);
        later.push_back([slot = f.slot, id, s](const ObjectTable& table) {
            T* target = nullptr;
            if (id != 0) {
                engine::GameObject* go = table.Find(id);
                if (!go) s.Fail("refers to object id " + std::to_string(id) + ", which is not in the file");
                target = Resolve<T>(go);
                if (!target) s.Fail("object '" + go->name() + "' has no " + typeid(T).name());
            }
            if (slot->then) slot->then(target);
        });
    }
};

// An enumeration behind a setter (a body's type), read from its member names.
template <class E>
struct EnumValue {
    E value{};
};

template <class E>
const EnumNames<E>& NamesOf();

template <>
const EnumNames<engine::RigidbodyType2D>& NamesOf() {
    static const EnumNames<engine::RigidbodyType2D> names = {
        {"Dynamic", engine::RigidbodyType2D::Dynamic},
        {"Kinematic", engine::RigidbodyType2D::Kinematic},
        {"Static", engine::RigidbodyType2D::Static}};
    return names;
}

template <>
const EnumNames<engine::CapsuleDirection2D>& NamesOf() {
    static const EnumNames<engine::CapsuleDirection2D> names = {
        {"Vertical", engine::CapsuleDirection2D::Vertical},
        {"Horizontal", engine::CapsuleDirection2D::Horizontal}};
    return names;
}

template <class E>
struct FieldTraits<EnumValue<E>> {
    static void Set(EnumValue<E>& f, const PropertyValue& v, const FieldSource& s, Deferred&) {
        const std::string text = convert::ToString(v, s);
        std::string all;
        for (const auto& [name, value] : NamesOf<E>()) {
            if (name == text) {
                f.value = value;
                return;
            }
            all += (all.empty() ? "" : ", ") + name;
        }
        s.Fail("'" + text + "' is not one of " + all);
    }
};

}  // namespace Zorvin::Levels

namespace Zorvin::RagdollBreak {
namespace {

using namespace engine;
using Levels::ClassBuilder;
using Levels::ComponentRegistry;
using Levels::EnumValue;
using Levels::LateRef;
using Levels::ObjectLook;
using Levels::ObjectShape;

const Levels::EnumNames<SkinType> kSkinNames = [] {
    Levels::EnumNames<SkinType> names;
    for (const auto& m : EnumMembers(SkinType{})) names.emplace_back(std::string(m.name), m.value);
    return names;
}();

// A field declared on a base class, as a member of the class being bound.
template <class C, class B, class F>
F C::*Own(F B::*member) {
    return static_cast<F C::*>(member);
}

// Setters for engine properties that live behind accessors.
template <class C, class F>
std::function<void(C&, F)> Call(void (C::*set)(F)) {
    return [set](C& c, F v) { (c.*set)(v); };
}

template <class C>
void ColliderFields(ClassBuilder<C> b) {
    b.template Setter<bool>("isTrigger", Call<Collider2D, bool>(&Collider2D::SetIsTrigger))
        .template Setter<float>("density", Call<Collider2D, float>(&Collider2D::SetDensity))
        .template Setter<float>("friction",
                                [](C& c, float f) {
                                    PhysicsMaterial2D m = c.sharedMaterial();
                                    m.friction = f;
                                    c.SetSharedMaterial(m);
                                })
        .template Setter<float>("bounciness",
                                [](C& c, float f) {
                                    PhysicsMaterial2D m = c.sharedMaterial();
                                    m.bounciness = f;
                                    c.SetSharedMaterial(m);
                                })
        .template Setter<Vector2>("offset", Call<Collider2D, Vector2>(&Collider2D::SetOffset))
        .template Setter<bool>("usedByEffector", Call<Collider2D, bool>(&Collider2D::SetUsedByEffector));
}

template <class C>
void JointFields(ClassBuilder<C> b) {
    b.template Setter<LateRef<Rigidbody2D>>("connectedBody",
                                            [](C& j, LateRef<Rigidbody2D> r) {
                                                Ref<C> joint = &j;
                                                r.slot->then = [joint](Rigidbody2D* body) {
                                                    if (joint) joint->SetConnectedBody(body);
                                                };
                                            })
        .template Setter<bool>("enableCollision", Call<Joint2D, bool>(&Joint2D::SetEnableCollision))
        .template Setter<float>("breakForce", Call<Joint2D, float>(&Joint2D::SetBreakForce))
        .template Setter<float>("breakTorque", Call<Joint2D, float>(&Joint2D::SetBreakTorque));
}

template <class C>
void AnchoredJointFields(ClassBuilder<C> b) {
    JointFields(b);
    b.template Setter<Vector2>("anchor", Call<AnchoredJoint2D, Vector2>(&AnchoredJoint2D::SetAnchor))
        .template Setter<Vector2>("connectedAnchor",
                                  Call<AnchoredJoint2D, Vector2>(&AnchoredJoint2D::SetConnectedAnchor))
        .template Setter<bool>(
            "autoConfigureConnectedAnchor",
            Call<AnchoredJoint2D, bool>(&AnchoredJoint2D::SetAutoConfigureConnectedAnchor));
}

void BindGameplay(ComponentRegistry& r) {
    r.Class<LevelController>("LevelController")
        .Field("levelName", &LevelController::levelName)
        .Enum("skinType", &LevelController::skinType, kSkinNames)
        .Field("stickman", &LevelController::stickman)
        .List("winShows", &LevelController::winShows)
        .List("winHides", &LevelController::winHides)
        .Field("endPoint", &LevelController::endPoint)
        .Field("tutorial", &LevelController::tutorial)
        .Field("canBreak", &LevelController::canBreak);
    // "skin" is the short name a level gives the stickman it places.
    r.Class<StickmanController>("StickmanController")
        .Enum("skinType", &StickmanController::skinType, kSkinNames)
        .Enum("skin", &StickmanController::skinType, kSkinNames)
        .List("stickmanParts", &StickmanController::stickmanParts)
        .List("balances", &StickmanController::balances)
        .Field("head", &StickmanController::head)
        .Field("animBe", &StickmanController::animBe)
        .Field("animWin", &StickmanController::animWin)
        .Field("body", &StickmanController::body)
        .List("upperArms", &StickmanController::upperArms)
        .List("lowerArms", &StickmanController::lowerArms)
        .List("upperLegs", &StickmanController::upperLegs)
        .List("lowerLegs", &StickmanController::lowerLegs);
    r.Class<StickmanPart>("StickmanPart")
        .Field("rb", &StickmanPart::rb)
        .Field("joint", &StickmanPart::joint)
        .Field("blood", &StickmanPart::blood)
        .Field("spriteRenderer", &StickmanPart::spriteRenderer)
        .Field("damageColor", &StickmanPart::damageColor)
        .Field("boneSprite", &StickmanPart::boneSprite);
    r.Class<Balance>("Balance")
        .Field("targetRotation", &Balance::targetRotation)
        .Field("rb", &Balance::rb)
        .Field("force", &Balance::force)
        .Field("active", &Balance::active);
    r.Class<TurrnOffHint>("TurrnOffHint");
    r.Class<ActiveTrap>("ActiveTrap").Field("activeObj", &ActiveTrap::activeObj);
    r.Class<ToolRandomLevel>("ToolRandomLevel").List("levels", &ToolRandomLevel::levels);
}

void BindPhysics(ComponentRegistry& r) {
    r.Class<Rigidbody2D>("Rigidbody2D")
        .Setter<EnumValue<RigidbodyType2D>>(
            "bodyType", [](Rigidbody2D& rb, EnumValue<RigidbodyType2D> t) { rb.SetBodyType(t.value); })
        .Setter<float>("mass", Call<Rigidbody2D, float>(&Rigidbody2D::SetMass))
        .Setter<bool>("useAutoMass", Call<Rigidbody2D, bool>(&Rigidbody2D::SetUseAutoMass))
        .Setter<float>("gravityScale", Call<Rigidbody2D, float>(&Rigidbody2D::SetGravityScale))
        .Setter<float>("drag", Call<Rigidbody2D, float>(&Rigidbody2D::SetDrag))
        .Setter<float>("angularDrag", Call<Rigidbody2D, float>(&Rigidbody2D::SetAngularDrag))
        .Setter<bool>("freezeRotation", Call<Rigidbody2D, bool>(&Rigidbody2D::SetFreezeRotation))
        .Setter<bool>("simulated", Call<Rigidbody2D, bool>(&Rigidbody2D::SetSimulated))
        .Setter<Vector2>("velocity", Call<Rigidbody2D, Vector2>(&Rigidbody2D::SetVelocity))
        .Setter<float>("angularVelocity", Call<Rigidbody2D, float>(&Rigidbody2D::SetAngularVelocity));

    ColliderFields(
        r.Class<BoxCollider2D>("BoxCollider2D")
            .Setter<Vector2>("size", Call<BoxCollider2D, Vector2>(&BoxCollider2D::SetSize))
            .Setter<float>("edgeRadius", Call<BoxCollider2D, float>(&BoxCollider2D::SetEdgeRadius)));
    ColliderFields(r.Class<CircleCollider2D>("CircleCollider2D")
                       .Setter<float>("radius", Call<CircleCollider2D, float>(&CircleCollider2D::SetRadius)));
    ColliderFields(r.Class<CapsuleCollider2D>("CapsuleCollider2D")
                       .Setter<Vector2>("size", Call<CapsuleCollider2D, Vector2>(&CapsuleCollider2D::SetSize))
                       .Setter<EnumValue<CapsuleDirection2D>>(
                           "direction", [](CapsuleCollider2D& c, EnumValue<CapsuleDirection2D> d) {
                               c.SetDirection(d.value);
                           }));
    ColliderFields(r.Class<PolygonCollider2D>("PolygonCollider2D"));
    ColliderFields(r.Class<EdgeCollider2D>("EdgeCollider2D"));

    // Limits are written "min,max" (degrees), a motor "speed,maxTorque" (degrees per second, N·m).
    auto hinge = r.Class<HingeJoint2D>("HingeJoint2D");
    AnchoredJointFields(hinge);
    hinge.Setter<bool>("useLimits", Call<HingeJoint2D, bool>(&HingeJoint2D::SetUseLimits))
        .Setter<Vector2>("limits",
                         [](HingeJoint2D& j, Vector2 l) {
                             j.SetLimits({l.x, l.y});
                         })
        .Setter<bool>("useMotor", Call<HingeJoint2D, bool>(&HingeJoint2D::SetUseMotor))
        .Setter<Vector2>("motor", [](HingeJoint2D& j, Vector2 m) {
            j.SetMotor({m.x, m.y});
        });

    auto spring = r.Class<SpringJoint2D>("SpringJoint2D");
    AnchoredJointFields(spring);
    spring.Setter<float>("distance", Call<SpringJoint2D, float>(&SpringJoint2D::SetDistance))
        .Setter<float>("frequency", Call<SpringJoint2D, float>(&SpringJoint2D::SetFrequency))
        .Setter<float>("dampingRatio", Call<SpringJoint2D, float>(&SpringJoint2D::SetDampingRatio))
        .Setter<bool>("autoConfigureDistance",
                      Call<SpringJoint2D, bool>(&SpringJoint2D::SetAutoConfigureDistance));

    auto fixed = r.Class<FixedJoint2D>("FixedJoint2D");
    AnchoredJointFields(fixed);
    fixed.Setter<float>("frequency", Call<FixedJoint2D, float>(&FixedJoint2D::SetFrequency))
        .Setter<float>("dampingRatio", Call<FixedJoint2D, float>(&FixedJoint2D::SetDampingRatio));

    r.Class<AreaEffector2D>("AreaEffector2D")
        .Field("useGlobalAngle", &AreaEffector2D::useGlobalAngle)
        .Field("forceAngle", &AreaEffector2D::forceAngle)
        .Field("forceMagnitude", &AreaEffector2D::forceMagnitude)
        .Field("forceVariation", &AreaEffector2D::forceVariation)
        .Field("drag", &AreaEffector2D::drag)
        .Field("angularDrag", &AreaEffector2D::angularDrag)
        .Field("useColliderMask", Own<AreaEffector2D>(&Effector2D::useColliderMask))
        .Field("colliderMask", Own<AreaEffector2D>(&Effector2D::colliderMask));
    r.Class<PointEffector2D>("PointEffector2D")
        .Field("forceMagnitude", &PointEffector2D::forceMagnitude)
        .Field("forceVariation", &PointEffector2D::forceVariation)
        .Field("distanceScale", &PointEffector2D::distanceScale)
        .Enum("forceMode", &PointEffector2D::forceMode,
              Levels::EnumNames<EffectorForceMode2D>{{"Constant", EffectorForceMode2D::Constant},
                                                     {"InverseLinear", EffectorForceMode2D::InverseLinear},
                                                     {"InverseSquared", EffectorForceMode2D::InverseSquared}})
        .Field("drag", &PointEffector2D::drag)
        .Field("angularDrag", &PointEffector2D::angularDrag)
        .Field("useColliderMask", Own<PointEffector2D>(&Effector2D::useColliderMask))
        .Field("colliderMask", Own<PointEffector2D>(&Effector2D::colliderMask));
}

// A picture of the resources fitted to `size` (world units); its own pixels at 100 per unit
// when the object has no size.
SpritePtr FittedPicture(const std::string& path, Vector2 size) {
    auto texture = Texture2D::Load(path);
    const float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
    const float ppu = size.x > 0 ? w / size.x : (size.y > 0 ? h / size.y : 100.0f);
    auto sprite = Sprite::Create(texture, Rect(0, 0, w, h), {0.5f, 0.5f}, ppu);
    sprite->SetName(path);
    return sprite;
}

void BindRendering(ComponentRegistry& r) {
    // "color", "sprite" and "sortingOrder" are the object's look; write SpriteRenderer.color
    // and so on to set them on the renderer of a prefab instead.
    r.Class<SpriteRenderer>("SpriteRenderer")
        .Field("color", &SpriteRenderer::color)
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("flipY", &SpriteRenderer::flipY)
        .Field("sortingOrder", Own<SpriteRenderer>(&Renderer::sortingOrder))
        .Field("sortingLayer", Own<SpriteRenderer>(&Renderer::sortingLayer))
        .Setter<std::string>("sprite", [](SpriteRenderer& s, std::string path) {
            const Vector2 keep = s.sprite ? s.sprite->size() : Vector2{};
            s.sprite = FittedPicture(path, keep);
        });
    r.Class<AudioSource>("AudioSource")
        .Setter<std::string>("clip", [](AudioSource& a, std::string path) { a.clip = AudioClip::Load(path); })
        .Field("loop", &AudioSource::loop)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Setter<float>("volume", Call<AudioSource, float>(&AudioSource::SetVolume))
        .Setter<bool>("mute", Call<AudioSource, bool>(&AudioSource::SetMute));

    auto minMax = [](MinMax ParticleSystem::*field) {
        return [field](ParticleSystem& p, Vector2 v) { p.*field = MinMax(v.x, v.y); };
    };
    r.Class<ParticleSystem>("ParticleSystem")
        .Field("duration", &ParticleSystem::duration)
        .Field("loop", &ParticleSystem::loop)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Setter<Vector2>("startLifetime", minMax(&ParticleSystem::startLifetime))
        .Setter<Vector2>("startSpeed", minMax(&ParticleSystem::startSpeed))
        .Setter<Vector2>("startSize", minMax(&ParticleSystem::startSize))
        .Setter<Vector2>("startRotation", minMax(&ParticleSystem::startRotation))
        .Field("startColor", &ParticleSystem::startColor)
        .Field("startColor2", &ParticleSystem::startColor2)
        .Field("gravityModifier", &ParticleSystem::gravityModifier)
        .Field("maxParticles", &ParticleSystem::maxParticles)
        .Field("rateOverTime", &ParticleSystem::rateOverTime)
        // One burst, written "time,count".
        .Setter<Vector2>("burst",
                         [](ParticleSystem& p, Vector2 b) {
                             p.bursts = {{b.x, static_cast<int>(std::lround(b.y))}};
                         })
        .Enum("shape", &ParticleSystem::shape,
              Levels::EnumNames<EmitShape>{{"Circle", EmitShape::Circle}, {"Cone", EmitShape::Cone}})
        .Field("radius", &ParticleSystem::radius)
        .Field("angle", &ParticleSystem::angle)
        .Field("fadeOut", &ParticleSystem::fadeOut)
        .Field("endSizeFactor", &ParticleSystem::endSizeFactor)
        .Field("drag", &ParticleSystem::drag)
        .Enum("particleShape", &ParticleSystem::particleShape,
              Levels::EnumNames<ParticleShape>{{"Circle", ParticleShape::Circle},
                                               {"Square", ParticleShape::Square}})
        .Enum("simulationSpace", &ParticleSystem::simulationSpace,
              Levels::EnumNames<SimulationSpace>{{"Local", SimulationSpace::Local},
                                                 {"World", SimulationSpace::World}})
        .Field("sortingOrder", Own<ParticleSystem>(&Renderer::sortingOrder));
    r.Class<SkeletonAnimation>("SkeletonAnimation")
        .Field("skeletonDataName", &SkeletonAnimation::skeletonDataName)
        .Field("initialSkinName", &SkeletonAnimation::initialSkinName)
        .Field("AnimationName", &SkeletonAnimation::AnimationName)
        .Field("loop", &SkeletonAnimation::loop)
        .Field("timeScale", &SkeletonAnimation::timeScale)
        .Field("size", &SkeletonAnimation::size)
        .Field("color", &SkeletonAnimation::color)
        .Field("sortingOrder", Own<SkeletonAnimation>(&Renderer::sortingOrder));
    r.Class<TextRenderer>("TextRenderer")
        .Field("text", &TextRenderer::text)
        .Field("fontSize", &TextRenderer::fontSize)
        .Field("color", &TextRenderer::color)
        .Field("outlineWidth", &TextRenderer::outlineWidth)
        .Field("outlineColor", &TextRenderer::outlineColor)
        .Field("sortingOrder", Own<TextRenderer>(&Renderer::sortingOrder));
}

bool IsRound(Vector2 size) {
    return std::fabs(size.x - size.y) <= 1e-4f * std::max(size.x, size.y);
}

std::vector<Vector2> RectangleCorners(Vector2 size) {
    const Vector2 h = size / 2;
    return {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
}

// Fits a collider the object's classes already declared to its geometry.
void FitCollider(Collider2D& c, const ObjectShape& shape) {
    const bool sized = shape.kind == ObjectShape::Rectangle || shape.kind == ObjectShape::Ellipse;
    if (auto* box = dynamic_cast<BoxCollider2D*>(&c); box && sized) {
        box->SetSize(shape.size);
    } else if (auto* circle = dynamic_cast<CircleCollider2D*>(&c); circle && sized) {
        circle->SetRadius(std::max(shape.size.x, shape.size.y) / 2);
    } else if (auto* capsule = dynamic_cast<CapsuleCollider2D*>(&c); capsule && sized) {
        capsule->SetSize(shape.size);
        capsule->SetDirection(shape.size.x > shape.size.y ? CapsuleDirection2D::Horizontal
                                                          : CapsuleDirection2D::Vertical);
    } else if (auto* polygon = dynamic_cast<PolygonCollider2D*>(&c)) {
        if (shape.kind == ObjectShape::Polygon) polygon->SetPoints(shape.points);
        if (shape.kind == ObjectShape::Rectangle) polygon->SetPoints(RectangleCorners(shape.size));
    } else if (auto* edge = dynamic_cast<EdgeCollider2D*>(&c)) {
        if (shape.kind == ObjectShape::Polyline || shape.kind == ObjectShape::Polygon)
            edge->SetPoints(shape.points);
    }
}

void AddCollider(GameObject& go, const ObjectShape& shape) {
    switch (shape.kind) {
        case ObjectShape::Rectangle:
            go.AddComponent<BoxCollider2D>()->SetSize(shape.size);
            break;
        case ObjectShape::Ellipse:
            if (IsRound(shape.size)) {
                go.AddComponent<CircleCollider2D>()->SetRadius(shape.size.x / 2);
            } else {
                auto* capsule = go.AddComponent<CapsuleCollider2D>();
                capsule->SetSize(shape.size);
                capsule->SetDirection(shape.size.x > shape.size.y ? CapsuleDirection2D::Horizontal
                                                                  : CapsuleDirection2D::Vertical);
            }
            break;
        case ObjectShape::Polygon:
            go.AddComponent<PolygonCollider2D>()->SetPoints(shape.points);
            break;
        case ObjectShape::Polyline:
            go.AddComponent<EdgeCollider2D>()->SetPoints(shape.points);
            break;
        case ObjectShape::Point:
            break;
    }
}

// The code-drawn picture of a shape; null for a point.
SpritePtr ShapeSprite(const ObjectShape& shape) {
    switch (shape.kind) {
        case ObjectShape::Rectangle:
            return Sprite::Rectangle(shape.size);
        case ObjectShape::Ellipse:
            return IsRound(shape.size) ? Sprite::Ellipse(shape.size) : Sprite::Capsule(shape.size);
        case ObjectShape::Polygon:
            return Sprite::Polygon(shape.points);
        default:
            return nullptr;
    }
}

void MakeShape(GameObject& go, const ObjectShape& shape, const ObjectLook& look,
               const Levels::FieldSource& where) {
    if (look.collider && shape.kind != ObjectShape::Point) {
        if (Collider2D* declared = go.GetComponent<Collider2D>())
            FitCollider(*declared, shape);
        else
            AddCollider(go, shape);
    }
    if (!look.hasColor && look.sprite.empty()) return;
    const Color color = look.hasColor ? look.color : Color::white();
    if (shape.kind == ObjectShape::Polyline) {
        // An open line is drawn as a line in its colour.
        auto* line = go.GetComponent<LineRenderer>() ? go.GetComponent<LineRenderer>()
                                                     : go.AddComponent<LineRenderer>();
        std::vector<Vector3> points;
        for (Vector2 p : shape.points) points.emplace_back(p.x, p.y, 0);
        line->useWorldSpace = false;
        line->SetPositions(std::move(points));
        line->SetColor(color);
        line->SetWidth(0.08f);
        line->roundCaps = true;
        line->sortingOrder = look.sortingOrder;
        return;
    }
    auto* renderer = go.GetComponent<SpriteRenderer>();
    if (!renderer) renderer = go.AddComponent<SpriteRenderer>();
    try {
        renderer->sprite = look.sprite.empty() ? ShapeSprite(shape) : FittedPicture(look.sprite, shape.size);
    } catch (const ResourceError& e) {
        Levels::FieldSource s = where;
        s.field = "sprite";
        s.Fail(e.what());
    }
    renderer->color = color;
    renderer->sortingOrder = look.sortingOrder;
}

// The hit flash: sparks and a short white burst where a part struck a hazard.
void BuildHitEffect(GameObject& root) {
    auto* sparks = root.AddComponent<ParticleSystem>();
    sparks->duration = 0.3f;
    sparks->loop = false;
    sparks->rateOverTime = 0;
    sparks->bursts = {{0.0f, 14}};
    sparks->shape = EmitShape::Circle;
    sparks->radius = 0.05f;
    sparks->startLifetime = MinMax(0.25f, 0.5f);
    sparks->startSpeed = MinMax(3.0f, 6.0f);
    sparks->startSize = MinMax(0.08f, 0.16f);
    sparks->startColor = Color::FromRGB(0xFFF3B0);
    sparks->startColor2 = Color::FromRGB(0xFFB020);
    sparks->endSizeFactor = 0.2f;
    sparks->drag = 3;
    sparks->simulationSpace = SimulationSpace::World;
    sparks->sortingOrder = 20;

    GameObject* flash = GameObject::Create("Flash", root.transform());
    auto* star = flash->AddComponent<SpriteRenderer>();
    star->sprite = Sprite::Polygon({{0, 0.45f},
                                    {0.1f, 0.12f},
                                    {0.42f, 0.14f},
                                    {0.16f, -0.05f},
                                    {0.28f, -0.38f},
                                    {0, -0.16f},
                                    {-0.28f, -0.38f},
                                    {-0.16f, -0.05f},
                                    {-0.42f, 0.14f},
                                    {-0.1f, 0.12f}});
    star->color = Color(1, 1, 1, 0.95f);
    star->sortingOrder = 21;
}

}  // namespace

void RegisterGameplay() {
    // Every step replaces what an earlier call registered, so calling again is harmless (and
    // restores the layer settings after a reset of the physics settings).
    RegisterArt();
    auto& registry = ComponentRegistry::Get();
    BindGameplay(registry);
    BindPhysics(registry);
    BindRendering(registry);
    RegisterTraps();

    LayerMask::SetLayerName(kPlayerLayer, "Player");
    // The ragdoll's limbs pass through each other; only its joints hold it together.
    Physics2D::IgnoreLayerCollision(kPlayerLayer, kPlayerLayer, true);

    Levels::Hooks().shape = MakeShape;
    Levels::Hooks().layerByName = [](const std::string& name) { return LayerMask::NameToLayer(name); };
    Resources::RegisterPrefabLoader(".tmj", [](GameObject& root, const std::filesystem::path& file) {
        Levels::LoadTiledMap(root, file);
    });
    Resources::RegisterPrefab("Effects/Hit", BuildHitEffect);
}

}  // namespace Zorvin::RagdollBreak
