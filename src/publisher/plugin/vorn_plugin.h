#pragma once
// The boundary with the publisher's plugin: the static methods of the plugin's entry class (with and without
// a result), the instance methods of the older bridge object, the native library's ad call, and the callback
// object through which the plugin answers. On a phone the Android plugin sits behind it; on this machine the
// stand-in plugin does (stand_in_plugin.h), installed on first use when nothing else was.
//
// Threads: the plugin may call back on any thread of its own. The native library answers an ad show with a
// text message to a named scene object ("OnAdCallback" to "VornHwSDK"); messages wait here until their
// receiver takes them on the main thread.

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// The plugin's callback interface.
class VornPluginCallback {
public:
    virtual ~VornPluginCallback() = default;
    // ret 1 is success; msg a short text; callbackData the answer's data as text (often JSON) or empty.
    virtual void onFinish(int ret, std::string msg, std::string callbackData) = 0;
};

// One argument of a plugin call: none (a null reference), a text, an int, a boolean or a callback object.
using VornPluginArg =
    std::variant<std::monostate, std::string, int, bool, std::shared_ptr<VornPluginCallback>>;
using VornPluginArgs = std::vector<VornPluginArg>;

// The argument as the stand-in records it: texts as they are, numbers in decimal, "true"/"false", "null",
// "callback".
std::string VornPluginArgText(const VornPluginArg& arg);

class VornPluginEntry {
public:
    virtual ~VornPluginEntry() = default;

    // Static methods of the plugin's entry class.
    virtual void CallStatic(std::string_view method, const VornPluginArgs& args) = 0;
    virtual std::string CallStaticString(std::string_view method, const VornPluginArgs& args) = 0;
    virtual int CallStaticInt(std::string_view method, const VornPluginArgs& args) = 0;

    // Instance methods of the older bridge's singleton object.
    virtual void CallBridge(std::string_view method, const VornPluginArgs& args) = 0;
    virtual std::string CallBridgeString(std::string_view method, const VornPluginArgs& args) = 0;
    virtual int CallBridgeInt(std::string_view method, const VornPluginArgs& args) = 0;

    // The native library's ad show (type 1 rewarded, 2 full-screen video). The texts are 8-bit,
    // null-terminated. The result comes back as a message (VornPlugin::SendMessage).
    virtual void Vorn998_ad_show(int type, const char* unionId, const char* pname, const char* index) = 0;
};

namespace VornPlugin {

// The plugin in use; the stand-in plugin with its settings from the environment when none was installed.
// Held by the caller for the length of a call, so a plugin replaced meanwhile stays alive until it returns.
std::shared_ptr<VornPluginEntry> Entry();
// Replaces the plugin in use (null: back to a default stand-in on next use).
void Install(std::shared_ptr<VornPluginEntry> plugin);

struct Message {
    std::string objectName;
    std::string method;
    std::string text;
};

// From any thread: a text message for the scene object `objectName`.
void SendMessage(std::string objectName, std::string method, std::string text);
// The waiting messages for `objectName`, in the order they were sent; the others keep waiting.
std::vector<Message> TakeMessages(std::string_view objectName);
// Drops every waiting message (a new run of the engine starts without the old run's messages).
void ClearMessages();

// A small number for the calling thread, the same for the thread's whole life, never 0.
int CurrentThreadId();

}  // namespace VornPlugin
