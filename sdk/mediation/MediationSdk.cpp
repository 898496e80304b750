/*
 * Reaches the installed mediation SDK through Services and turns its error codes into text for
 * messages.
 */
#include "sdk/mediation/MediationSdk.h"

#include "sdk/sim/Services.h"

namespace sdk::mediation {

MediationSdk& MediationSdk::Instance() {
    return Services::mediation();
}

std::string ToString(ErrorCode code) {
    // There is no default case, so a compiler that checks enum switches can point out a newly
    // added code that lacks a name here.
    switch (code) {
        case ErrorCode::Unspecified:
            return "Unspecified";
        case ErrorCode::NoFill:
            return "NoFill";
        case ErrorCode::AdLoadFailed:
            return "AdLoadFailed";
        case ErrorCode::AdDisplayFailed:
            return "AdDisplayFailed";
        case ErrorCode::NetworkError:
            return "NetworkError";
        case ErrorCode::NetworkTimeout:
            return "NetworkTimeout";
        case ErrorCode::NoNetwork:
            return "NoNetwork";
        case ErrorCode::FullscreenAdAlreadyShowing:
            return "FullscreenAdAlreadyShowing";
        case ErrorCode::FullscreenAdNotReady:
            return "FullscreenAdNotReady";
    }
    // Reached by an integer cast to ErrorCode that matches no enumerator: 500 becomes "500".
    return std::to_string(static_cast<int>(code));
}

}  // namespace sdk::mediation
