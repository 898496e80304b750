#pragma once
// Scenes by build index (0 loading, 1 game). A scene is made by a builder function that
// creates its objects; loading runs the builder with waking held back, so every component
// of the scene wakes together when the scene is activated.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
public:
    int buildIndex() const { return buildIndex_; }
    const std::string& name() const { return name_; }
    bool isLoaded() const { return activated_; }
    std::vector<GameObject*> GetRootGameObjects() const;
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

private:
    friend struct World;
    friend class GameObject;
    int buildIndex_ = -1;
    std::string name_;
    bool activated_ = false;
    bool hasDead_ = false;  // objects torn down and not yet deleted
    std::vector<std::unique_ptr<GameObject>> objects_;
};

enum class LoadSceneMode { Single, Additive };

// Progress of an asynchronous load. While allowSceneActivation is false the load stops at
// progress 0.9 with the scene built but not woken.
class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation = true;
    std::function<void()> completed;

private:
    friend struct World;
    int index_ = -1;
    LoadSceneMode mode_ = LoadSceneMode::Single;
    int stage_ = 0;
    bool immediate_ = false;  // LoadScene: build and wake in one frame
    Scene* scene_ = nullptr;
    float progress_ = 0;
    bool done_ = false;
};

namespace SceneManager {
using Builder = std::function<void(Scene&)>;
void RegisterScene(int buildIndex, std::string name, Builder builder);
void ClearRegistry();
// Loads at the start of the next frame (never under the feet of a running callback).
void LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
// Builds the scene over the next frames, reporting progress; owned by the engine.
std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
Scene* GetActiveScene();
bool SetActiveScene(Scene* scene);
Scene* GetSceneByBuildIndex(int buildIndex);
int sceneCount();
// The scene of objects that survive scene changes.
Scene* PersistentScene();
}  // namespace SceneManager

}  // namespace engine
