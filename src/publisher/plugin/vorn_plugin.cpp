#include "publisher/plugin/vorn_plugin.h"

#include <atomic>
#include <utility>

#include "publisher/plugin/stand_in_plugin.h"

std::string VornPluginArgText(const VornPluginArg& arg) {
    struct Visitor {
        std::string operator()(std::monostate) const { return "null"; }
        std::string operator()(const std::string& text) const { return text; }
        std::string operator()(int number) const { return std::to_string(number); }
        std::string operator()(bool flag) const { return flag ? "true" : "false"; }
        std::string operator()(const std::shared_ptr<VornPluginCallback>& callback) const {
            // An empty callback pointer gives the same text as no argument at all.
            return callback ? "callback" : "null";
        }
    };
    return std::visit(Visitor{}, arg);
}

namespace VornPlugin {
namespace {

// A function-local static is built on first use, so other files may call in during their own
// static initialization.
std::mutex& PluginMutex() {
    static std::mutex mutex;
    return mutex;
}

std::shared_ptr<VornPluginEntry>& InstalledPlugin() {
    static std::shared_ptr<VornPluginEntry> plugin;
    return plugin;
}

std::mutex& MessageMutex() {
    static std::mutex mutex;
    return mutex;
}

std::vector<Message>& Messages() {
    static std::vector<Message> messages;
    return messages;
}

}  // namespace

std::shared_ptr<VornPluginEntry> Entry() {
    std::lock_guard lock(PluginMutex());
    std::shared_ptr<VornPluginEntry>& plugin = InstalledPlugin();
    if (!plugin) plugin = std::make_shared<StandInPlugin>(StandInPluginSettings::FromEnvironment());
    return plugin;
}

void Install(std::shared_ptr<VornPluginEntry> plugin) {
    std::shared_ptr<VornPluginEntry> old;
    {
        std::lock_guard lock(PluginMutex());
        old = std::exchange(InstalledPlugin(), std::move(plugin));
    }
    // The old plugin goes outside the lock: a stand-in joins its worker, which may be installing nothing but
    // could be logging or sending messages.
    old.reset();
}

void SendMessage(std::string objectName, std::string method, std::string text) {
    std::lock_guard lock(MessageMutex());
    Messages().push_back({std::move(objectName), std::move(method), std::move(text)});
}

// Splits the queue in one pass: with messages for A, B, A, asking for A returns both in order and
// leaves B. The result is the caller's own, so handling it needs no lock and may send new
// messages.
std::vector<Message> TakeMessages(std::string_view objectName) {
    std::lock_guard lock(MessageMutex());
    std::vector<Message>& all = Messages();
    std::vector<Message> taken;
    std::vector<Message> kept;
    for (Message& message : all) {
        if (message.objectName == objectName)
            taken.push_back(std::move(message));
        else
            kept.push_back(std::move(message));
    }
    all = std::move(kept);
    return taken;
}

void ClearMessages() {
    std::lock_guard lock(MessageMutex());
    Messages().clear();
}

int CurrentThreadId() {
    // The first thread to ask gets 1, the next 2; the thread_local copy keeps each number fixed.
    static std::atomic<int> next{1};
    thread_local const int id = next.fetch_add(1);
    return id;
}

}  // namespace VornPlugin
