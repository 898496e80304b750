/*
 * Looks the consent SDK up in Services on every call.
 */
#include "sdk/consent/ConsentSdk.h"

#include "sdk/sim/Services.h"

namespace sdk::consent {

ConsentSdk& ConsentSdk::Instance() {
    return Services::consent();
}

}  // namespace sdk::consent
