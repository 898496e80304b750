/*
 * Keeps the native-ad panel switched off: waking up and each display request, whatever its
 * argument, deactivate it, and the first component to wake is the shared instance.
 */
#include "ui/widgets/NativeAds.h"

void NativeAds::RemapReferences(const engine::RefRemapper& map) {
    map(nativeAds);
    map(rawMainImage);
    map(rawIconImage);
    map(txtTitle);
    map(txtDescription);
    map(txtButton);
}

void NativeAds::Awake() {
    if (!instance) instance = this;
    if (nativeAds) nativeAds->SetActive(false);
}

void NativeAds::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
}

void NativeAds::DisplayNativeAds(bool /*enable*/) {
    if (nativeAds) nativeAds->SetActive(false);
}
