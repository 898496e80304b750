#include "app/autoplay/Autoplay.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <functional>
#include <iomanip>
#include <iostream>
#include <map>
#include <random>
#include <regex>
#include <sstream>
#include <stdexcept>

#include "engine/InputInjector.h"
#include "engine/Loop.h"
#include "engine/Paths.h"
#include "engine/Physics2D.h"
#include "engine/Random.h"
#include "engine/Rendering.h"
#include "engine/Rigidbody2D.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/data/Manager.h"
#include "game/gameplay/GameplayController.h"
#include "game/gameplay/LevelController.h"
#include "game/gameplay/Registration.h"
#include "game/gameplay/StickmanController.h"
#include "game/screens/ChildSelectLevel.h"
#include "game/screens/FadeManager.h"
#include "game/screens/UIConnectionError.h"
#include "game/screens/UIController.h"
#include "game/screens/UIHome.h"
#include "game/screens/UIInGame.h"
#include "game/screens/UISelectLevel.h"
#include "game/screens/UISkinOffer.h"
#include "game/screens/UIWin.h"
#include "game/services/bridge/BridgeController.h"
#include "sdk/adnetwork/AdNetworkSim.h"
#include "sdk/ads/AdSdks.h"
#include "sdk/ads/TestAdViews.h"
#include "sdk/mediation/MediationSim.h"

namespace Zorvin {

using engine::Vector2;
using RagdollBreak::GameplayController;
using RagdollBreak::LevelController;

namespace {

constexpr const char* kHazardTags[] = {"Trap", "Die", "Heo", "Fire"};

GameplayController* Gameplay() {
    return GameplayController::instance.get();
}

bool Playing() {
    const GameplayController* g = Gameplay();
    return g && g->levelController && g->gameplayStatus == GameplayStatus::Playing;
}

bool Won() {
    const GameplayController* g = Gameplay();
    return g && g->gameplayStatus == GameplayStatus::Win;
}

bool Shown(const engine::Ref<engine::GameObject>& panel) {
    return panel && panel->activeInHierarchy();
}

// The first active object called `name` under `root`, depth first.
engine::GameObject* FindActive(engine::Transform* root, const std::string& name) {
    if (!root || !root->gameObject()->activeInHierarchy()) return nullptr;
    if (root->gameObject()->name() == name) return root->gameObject();
    for (engine::Transform* child : root->children())
        if (engine::GameObject* hit = FindActive(child, name)) return hit;
    return nullptr;
}

// The screen point at the middle of a control.
Vector2 Centre(engine::GameObject* go) {
    engine::Canvas::ForceUpdateCanvases();
    return engine::RectTransform::Of(go)->WorldBounds().center();
}

void TapNextFrame(Vector2 at) {
    engine::InputInjector::Tap(engine::Time::frameCount() + 1, at);
}

// Presses a control, as a player does: when an expanded collapsible banner lies over it, the
// press goes to the banner's collapse arrow first, and the control is pressed on a later try.
void TapControl(engine::GameObject* control) {
    const Vector2 at = Centre(control);
    const std::vector<engine::RaycastResult> hits = engine::EventSystem::RaycastAll(at);
    if (!hits.empty() && hits.front().gameObject)
        if (auto* banner = hits.front().gameObject->GetComponentInParent<sdk::ads::BannerAdView>())
            if (banner->expanded() && banner->collapseArrow()) {
                TapNextFrame(Centre(banner->collapseArrow()));
                return;
            }
    TapNextFrame(at);
}

// The stickman's bodies a press can grab, heaviest first.
std::vector<engine::Rigidbody2D*> Grabbable() {
    std::vector<engine::Rigidbody2D*> out;
    const GameplayController* g = Gameplay();
    const LevelController* level = g ? g->levelController.get() : nullptr;
    if (!level || !level->stickman) return out;
    for (engine::Rigidbody2D* rb :
         level->stickman->gameObject()->GetComponentsInChildren<engine::Rigidbody2D>())
        if (rb->gameObject()->layer() == RagdollBreak::kPlayerLayer && !rb->GetAttachedColliders().empty())
            out.push_back(rb);
    std::stable_sort(out.begin(), out.end(), [](const engine::Rigidbody2D* a, const engine::Rigidbody2D* b) {
        return a->mass() > b->mass();
    });
    return out;
}

engine::Rigidbody2D* BodyNamed(const std::string& name) {
    for (engine::Rigidbody2D* rb : Grabbable())
        if (rb->gameObject()->name() == name) return rb;
    return nullptr;
}

bool IsHazard(const engine::GameObject* go) {
    for (const char* tag : kHazardTags)
        if (go->CompareTag(tag)) return true;
    return false;
}

// Where the hazards are: the middle of each hazard object's outline.
std::vector<Vector2> Hazards() {
    std::map<const engine::GameObject*, std::pair<Vector2, float>> sums;
    for (const engine::ColliderShape2D& s : engine::Physics2D::GetColliderShapes()) {
        const engine::GameObject* go = s.collider->gameObject();
        if (!IsHazard(go) || go->layer() == RagdollBreak::kPlayerLayer) continue;
        auto& [sum, weight] = sums[go];
        if (s.kind == engine::ShapePiece2D::Circle) {
            sum += s.center;
            weight += 1;
        } else {
            for (Vector2 p : s.points) sum += p;
            weight += static_cast<float>(s.points.size());
        }
    }
    std::vector<Vector2> out;
    for (const auto& [go, acc] : sums)
        if (acc.second > 0) out.push_back(acc.first / acc.second);
    return out;
}

bool Fading() {
    const FadeManager* fade = FadeManager::instance.get();
    return fade && fade->imgFade && fade->imgFade->gameObject()->activeSelf();
}

// The level choice when it is on screen and no fade covers it.
UISelectLevel* ChoiceOnScreen() {
    UIController* ui = UIController::instance.get();
    UISelectLevel* choice = ui ? ui->UISelectLevel() : nullptr;
    return !Fading() && choice && Shown(choice->pnlSelectLevel) ? choice : nullptr;
}

bool RewardReady() {
    const Brisalt::Bridge::BridgeController* hub = Brisalt::Bridge::BridgeController::instance.get();
    return hub && hub->IsRewardReady();
}

sdk::ads::FullScreenAdView* AdView() {
    if (auto* v = sdk::mediation::MediationSim::Installed().showing()) return v;
    return sdk::adnetwork::AdNetworkSim::Installed().showing();
}

// The card to pick: one marked for an advertisement when the run takes those, else one that
// costs nothing; only cards on screen (near the end of the list fewer levels are left than
// cards). Null when every card on screen costs an advertisement the run does not take.
ChildSelectLevel* CardToPick(const UISelectLevel& choice, bool adCards) {
    std::vector<ChildSelectLevel*> cards;
    for (const auto& c : choice.childSelectLevels)
        if (c && c->gameObject()->activeInHierarchy() && c->isAds == adCards) cards.push_back(c.get());
    if (cards.empty())
        for (const auto& c : choice.childSelectLevels)
            if (c && c->gameObject()->activeInHierarchy() && !c->isAds) cards.push_back(c.get());
    if (cards.empty()) return nullptr;
    return cards[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(cards.size())))];
}

Vector2 ToScreen(Vector2 world) {
    const GameplayController* g = Gameplay();
    if (!g || !g->cam) return world;
    const engine::Vector3 s = g->cam->WorldToScreenPoint({world.x, world.y, 0});
    return {s.x, s.y};
}

std::string Seconds(float s) {
    std::ostringstream o;
    o << std::fixed << std::setprecision(1) << s;
    return o.str();
}

}  // namespace

std::optional<Autoplay::Throw> Autoplay::ParseSolverReport(const std::string& report) {
    static const std::regex grabLine(R"(grab: '([^']+)' at \(([-0-9.]+), ([-0-9.]+)\))");
    static const std::regex dragLine(R"(drag: (.*) over ([0-9]+) frames, held ([0-9]+))");
    static const std::regex point(R"(\(([-0-9.]+), ([-0-9.]+)\))");
    static const std::regex switchLine(R"(switches pressed first: ([^\n]*))");
    std::smatch g, d, s;
    if (!std::regex_search(report, g, grabLine) || !std::regex_search(report, d, dragLine))
        return std::nullopt;
    Throw t;
    if (std::regex_search(report, s, switchLine)) {
        const std::string taps = s[1];
        for (auto it = std::sregex_iterator(taps.begin(), taps.end(), point); it != std::sregex_iterator();
             ++it)
            t.taps.push_back({std::stof((*it)[1]), std::stof((*it)[2])});
    }
    t.body = g[1];
    t.grab = Vector2{std::stof(g[2]), std::stof(g[3])};
    const std::string path = d[1];
    for (auto it = std::sregex_iterator(path.begin(), path.end(), point); it != std::sregex_iterator(); ++it)
        t.path.push_back({std::stof((*it)[1]), std::stof((*it)[2])});
    if (!t.path.empty()) t.path.erase(t.path.begin());  // the grab point itself
    if (t.path.empty()) return std::nullopt;
    t.dragFrames = std::max(1, std::stoi(d[2]));
    t.holdFrames = std::stoi(d[3]);
    return t;
}

std::optional<Autoplay::Throw> Autoplay::SolvedThrow(int level) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path tool = fs::read_symlink("/proc/self/exe", ec).parent_path() / "snapdoll-level";
    fs::path file;
    try {
        file = engine::Paths::AssetsDir() / "levels" / ("Level_" + std::to_string(level) + ".tmj");
    } catch (const std::exception&) {
        return std::nullopt;
    }
    if (ec || !fs::is_regular_file(tool) || !fs::is_regular_file(file)) return std::nullopt;
    const std::string assets = engine::Paths::AssetsDir().string();
    const std::string toolText = tool.string(), fileText = file.string();
    int fds[2];
    if (::pipe(fds) != 0) return std::nullopt;
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        return std::nullopt;
    }
    if (pid == 0) {
        ::dup2(fds[1], 1);
        const int devnull = ::open("/dev/null", O_WRONLY);
        if (devnull >= 0) ::dup2(devnull, 2);
        ::close(fds[0]);
        ::close(fds[1]);
        const char* argv[] = {toolText.c_str(), "--assets",       assets.c_str(),
                              "solve",          fileText.c_str(), nullptr};
        ::execv(toolText.c_str(), const_cast<char* const*>(argv));
        ::_exit(127);
    }
    ::close(fds[1]);
    std::string report;
    char buf[4096];
    for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) report.append(buf, static_cast<size_t>(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return ParseSolverReport(report);
}

std::vector<Autoplay::Throw> Autoplay::PlanThrows(unsigned seed) {
    std::vector<Throw> plan;
    const std::vector<engine::Rigidbody2D*> bodies = Grabbable();
    if (bodies.empty()) return plan;
    const Vector2 from = bodies.front()->position();
    std::vector<Vector2> hazards = Hazards();
    std::stable_sort(hazards.begin(), hazards.end(), [from](Vector2 a, Vector2 b) {
        return Vector2::Distance(a, from) < Vector2::Distance(b, from);
    });
    const std::size_t handles = std::min<std::size_t>(3, bodies.size());

    // At each hazard: a quick fling that overshoots it, a slow shove held against it, and a lob
    // that comes down on it.
    for (Vector2 h : hazards) {
        const Vector2 dir = (h - from).Normalized();
        for (std::size_t b = 0; b < handles; ++b) {
            const std::string& body = bodies[b]->gameObject()->name();
            plan.push_back({body, {h + dir * 2.5f}, 7, 0});
            plan.push_back({body, {h}, 20, 45});
            plan.push_back({body, {Vector2::Lerp(from, h, 0.5f) + Vector2{0, 4}, h}, 14, 0});
        }
    }
    // Flings all round, at two strengths, from a short wind-up, with a little jitter.
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> jitter(-0.3f, 0.3f);
    for (float reach : {6.0f, 3.5f}) {
        for (int k = 0; k < 12; ++k) {
            const float a = static_cast<float>(k) * (2 * engine::kPi / 12) + jitter(rng);
            const Vector2 dir{std::cos(a), std::sin(a)};
            const std::string& body = bodies[static_cast<std::size_t>(k) % handles]->gameObject()->name();
            plan.push_back({body, {from - dir * 1.2f, from + dir * reach}, reach > 5 ? 10 : 6, 0});
        }
    }
    return plan;
}

std::ostream& Autoplay::Out() const {
    return out ? *out : std::cout;
}

void Autoplay::Start() {
    engine::DontDestroyOnLoad(transform()->root()->gameObject());
    StartCoroutine(Run());
}

bool Autoplay::AdvertisementOnScreen() {
    return AdView() != nullptr;
}

void Autoplay::Update() {
    // The player watching an advertisement is not the game stuck; the game is paused under it,
    // and so is the run's routine, but this goes on.
    if (AdvertisementOnScreen()) deadline_ = engine::Time::realtimeSinceStartup() + stepTimeout;
    // In a window nobody else closes an advertisement (unless the simulation's player does): the
    // driver presses close once the countdown is over, so a reward is never forgone.
    if (engine::Rendering::mode() == engine::Rendering::Mode::Window && !engine::InputInjector::pending())
        if (sdk::ads::FullScreenAdView* ad = AdView();
            ad && ad->countdownDone() && ad->closeButton() && ad->closeButton()->activeInHierarchy())
            TapNextFrame(Centre(ad->closeButton()));
    // The dialog covers every control and only a connection closes it: no press can go on.
    const UIConnectionError* dialog = UIConnectionError::instance.get();
    if (result_.finished || !dialog || !dialog->isShown()) return;
    StopAllCoroutines();
    const Manager* store = Manager::instance.get();
    Finish(
        "the connection-error dialog blocks the game at level " + std::to_string(store ? store->Level() : 0) +
        ": the device is offline and this build requires a connection (a services simulation whose resolver "
        "is \"online\" plays on)");
}

Autoplay* Autoplay::Launch(const std::string& count) {
    int n = 0;
    const auto [end, ec] = std::from_chars(count.data(), count.data() + count.size(), n);
    if (ec != std::errc() || end != count.data() + count.size() || n < 1)
        throw std::invalid_argument("--autoplay: '" + count + "' is not a number of levels (1 or more)");
    engine::GameObject* go = engine::GameObject::Create("Autoplay");
    engine::DontDestroyOnLoad(go);  // before the first scene load replaces the scene it was made in
    auto* driver = go->AddComponent<Autoplay>();
    driver->runsWhileAppPaused = true;  // the player's hand is not part of the app
    driver->levels = n;
    return driver;
}

void Autoplay::Finish(const std::string& failure) {
    result_.failure = failure;
    result_.finished = true;
    lastRun = result_;
    std::ostream& o = Out();
    if (!failure.empty()) o << "autoplay: stopped: " << failure << "\n";
    o << "autoplay: " << result_.won << " of " << levels << " levels won";
    if (Manager* store = Manager::instance.get()) {
        const std::vector<int> played = store->PlayedLevels();
        o << "; saved progress: " << store->LevelWin() << " wins, played levels";
        for (std::size_t i = 0; i < played.size(); ++i) o << (i ? ", " : " ") << played[i];
        if (played.empty()) o << " none";
    }
    o << "\n";
    if (const Brisalt::Bridge::BridgeController* hub = Brisalt::Bridge::BridgeController::instance.get())
        hub->ledger.Print(o, "autoplay: ads: ");
    const auto loads = [&o](const char* sdkName, const auto& counts) {
        for (const auto& [format, c] : counts)
            o << "autoplay: ads: " << sdkName << " " << format << " loads " << c.requested << ", filled "
              << c.filled << "\n";
    };
    loads("mediation", sdk::mediation::MediationSim::Installed().loads());
    loads("ad network", sdk::adnetwork::AdNetworkSim::Installed().loads());
    o << std::flush;
    if (quitWhenDone) engine::Application::Quit();
}

engine::IEnumerator Autoplay::Run() {
    // Every wait is bounded in real time: a screen that never comes ends the run.
    auto arm = [this] { deadline_ = engine::Time::realtimeSinceStartup() + stepTimeout; };
    // An advertisement on screen is the player watching, not the game stuck (Update keeps the
    // deadline off while one is up).
    auto late = [this, arm] {
        if (AdvertisementOnScreen()) arm();
        return engine::Time::realtimeSinceStartup() > deadline_;
    };

    arm();
    while (!(UIController::instance && Gameplay() && Manager::instance)) {
        if (late()) {
            Finish("the game scene did not open");
            co_return;
        }
        co_yield nullptr;
    }

    unsigned seed = 1;
    while (result_.won < levels) {
        // To a level, as a player gets there: it starts by itself on a first launch or after
        // level 1; otherwise the play button resumes the level in progress or, when none is,
        // opens the level choice, whose card starts one.
        arm();
        while (!Playing() || Fading()) {
            if (late()) {
                Finish("no level started");
                co_return;
            }
            UIHome* home = UIHome::instance.get();
            if (engine::InputInjector::pending() || AdvertisementOnScreen()) {
            } else if (home && Shown(home->pnlHome)) {
                if (engine::GameObject* play = FindActive(home->pnlHome->transform(), "btnPlay"))
                    TapControl(play);
            } else if (UISelectLevel* choice = ChoiceOnScreen()) {
                ChildSelectLevel* pick = CardToPick(*choice, adCards && RewardReady());
                if (!pick) {
                    Finish("every card of the level choice costs an advertisement");
                    co_return;
                }
                TapControl(pick->gameObject());
                for (int f = 0; f < 3; ++f) co_yield nullptr;
                continue;
            }
            co_yield nullptr;
        }
        const int level = Gameplay()->levelController ? Manager::instance->Level() : 0;
        bool solvedAsked = false;
        std::optional<Throw> solved;
        const float levelStart = engine::Time::time();

        int attempts = 0;
        bool won = false;
        while (!won && attempts < attemptsPerLevel) {
            // Let the level settle before looking at it; an advertisement over it takes the presses.
            for (int f = 0; (f < 30 || AdvertisementOnScreen()) && !Won(); ++f) co_yield nullptr;
            if (Won()) {
                won = true;
                break;
            }
            std::vector<Throw> plan = PlanThrows(seed);
            if (!solvedAsked) {
                // The solver's move first; it is found on a fresh level, as this one is now.
                solvedAsked = true;
                solved = SolvedThrow(level);
            }
            if (solved) plan.insert(plan.begin(), *solved);
            if (plan.empty()) {
                Finish("level " + std::to_string(level) + " has no stickman to grab");
                co_return;
            }
            const Throw& t = plan[static_cast<std::size_t>(attempts) % plan.size()];
            ++attempts;
            engine::Rigidbody2D* body = BodyNamed(t.body);
            if (!body) continue;
            // The level's switches (the solver names them), each pressed and let go, then the
            // press on the body, the finger along the path at an even pace, and the release.
            int first = engine::Time::frameCount() + 1;
            for (const Vector2 tap : solved ? solved->taps : std::vector<Vector2>{}) {
                engine::InputInjector::Press(first, ToScreen(tap));
                engine::InputInjector::Release(first + 1, ToScreen(tap));
                first += 3;
            }
            std::vector<Vector2> points{t.grab ? *t.grab : body->position()};
            points.insert(points.end(), t.path.begin(), t.path.end());
            engine::InputInjector::Press(first, ToScreen(points.front()));
            std::vector<float> along{0};
            for (std::size_t i = 1; i < points.size(); ++i)
                along.push_back(along.back() + Vector2::Distance(points[i - 1], points[i]));
            for (int f = 1; f <= t.dragFrames; ++f) {
                const float d = along.back() * static_cast<float>(f) / static_cast<float>(t.dragFrames);
                std::size_t i = 1;
                while (i + 1 < points.size() && along[i] < d) ++i;
                const float seg = along[i] - along[i - 1];
                const float k = seg > 0 ? std::clamp((d - along[i - 1]) / seg, 0.0f, 1.0f) : 1.0f;
                engine::InputInjector::Move(first + f, ToScreen(Vector2::Lerp(points[i - 1], points[i], k)));
            }
            engine::InputInjector::Release(first + t.dragFrames + t.holdFrames, ToScreen(points.back()));

            const float thrown = engine::Time::time();
            while (!Won() && engine::Time::time() - thrown < throwSeconds + 0.5f) co_yield nullptr;
            if (Won()) {
                won = true;
                break;
            }
            // Not this one: replay the level and try the next throw.
            UIInGame* hud = UIInGame::instance.get();
            engine::GameObject* replay =
                hud && Shown(hud->pnlInGame) ? FindActive(hud->pnlInGame->transform(), "btnReplay") : nullptr;
            if (!replay) {
                Finish("level " + std::to_string(level) + " shows no replay button");
                co_return;
            }
            const LevelController* before = Gameplay()->levelController.get();
            TapControl(replay);
            arm();
            while (Gameplay()->levelController.get() == before || !Playing()) {
                if (late()) {
                    Finish("replay did not restart level " + std::to_string(level));
                    co_return;
                }
                co_yield nullptr;
            }
        }
        if (!won) {
            Out() << "autoplay: level " << level << " not won in " << attempts << " throws\n";
            Finish("level " + std::to_string(level) + " was not won");
            co_return;
        }
        ++result_.won;
        Out() << "autoplay: level " << level << " won in " << Seconds(engine::Time::time() - levelStart)
              << " s after " << attempts << (attempts == 1 ? " throw" : " throws") << " (" << result_.won
              << "/" << levels << ")\n"
              << std::flush;
        ++seed;

        // The win screen, once it has faded in; then continue.
        arm();
        UIWin* win = nullptr;
        while (!(win = UIWin::instance.get()) || !Shown(win->pnlWin) || !win->canvasGroup ||
               win->canvasGroup->alpha < 1) {
            if (late()) {
                Finish("the win screen of level " + std::to_string(level) + " did not open");
                co_return;
            }
            co_yield nullptr;
        }
        if (result_.won >= levels) break;
        // A skin offer over the panel: taken when an advertisement is ready, else closed (also
        // after two advertisements that granted nothing).
        int offerTries = 0;
        while (UISkinOffer* offer = UISkinOffer::instance.get()) {
            if (!Shown(offer->pnlSkinOffer) && !AdvertisementOnScreen()) break;
            if (late()) {
                Finish("the skin offer after level " + std::to_string(level) + " did not close");
                co_return;
            }
            if (!engine::InputInjector::pending() && !AdvertisementOnScreen() && Shown(offer->pnlSkinOffer)) {
                const char* button = adCards && RewardReady() && offerTries++ < 2 ? "BtnUnlock" : "BtnClose";
                engine::GameObject* press = FindActive(offer->pnlSkinOffer->transform(), button);
                if (!press) {
                    Finish(std::string("the skin offer has no ") + button + " button");
                    co_return;
                }
                TapControl(press);
                for (int f = 0; f < 3; ++f) co_yield nullptr;
                continue;
            }
            co_yield nullptr;
        }
        engine::GameObject* cont = FindActive(win->pnlWin->transform(), "btnContinue");
        if (!cont) {
            Finish("the win screen has no continue button");
            co_return;
        }
        // Pressed until it takes (a banner may lie over it first); behind the interstitial and
        // the fade comes the next level or the level choice, which the top of the loop takes.
        arm();
        const int asked =
            static_cast<int>(Brisalt::Bridge::BridgeController::instance
                                 ? Brisalt::Bridge::BridgeController::instance->requests().size()
                                 : 0);
        const auto pressed = [asked] {
            const auto* hub = Brisalt::Bridge::BridgeController::instance.get();
            return !hub || static_cast<int>(hub->requests().size()) > asked;
        };
        while (!pressed()) {
            if (late()) {
                Finish("the continue button of the win screen did not take");
                co_return;
            }
            if (!engine::InputInjector::pending() && !AdvertisementOnScreen()) TapControl(cont);
            for (int f = 0; f < 3; ++f) co_yield nullptr;
        }
    }
    Finish("");
}

}  // namespace Zorvin
