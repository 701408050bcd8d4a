#pragma once
// The older bridge to the publisher's Android code: instance methods of its singleton object instead of the
// entry class's static methods. Only the facade's page banner reaches it, and that has no callers.

#include <string>

class VornHwSDKAndroid {
public:
    static VornHwSDKAndroid instance;

    // Bridge method "pageBannerAdShow" with the banner list as JSON text.
    void PageBannerAdShow(const std::string& data);
};
