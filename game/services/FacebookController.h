#pragma once
// The social network's component: the hub holds a reference to it, and it has nothing to do
// in this game (the social pages are opened by CommunityController).
#include "engine/Component.h"

namespace TolviMobileAds {

class FacebookController : public engine::Component {
    ENGINE_COMPONENT(FacebookController)
};

}  // namespace TolviMobileAds
