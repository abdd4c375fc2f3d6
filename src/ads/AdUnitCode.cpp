/*
 * Keeps the ad networks' identifiers in one name-to-text map and passes the ones in use to the
 * host. A load empties the map, fills it from JSON with known names only, then compares the result
 * with the table of forms and logs what does not match. That table is also the list of known
 * names, so a new setting needs a row there before a file can supply it. InitAdUnitCode reads
 * whatever the map holds at that moment, so loading has to come first; a setting with no value is
 * sent as empty text.
 */
#include "ads/AdUnitCode.h"

#include <nlohmann/json.hpp>
#include <regex>

#include "engine/core/Instances.h"
#include "engine/core/Log.h"
#include "engine/host/HostBridge.h"
#include "engine/io/Folders.h"
#include "engine/io/Resources.h"

namespace VornikLib {

namespace {

// One row per known setting. The pattern is an ECMAScript regular expression, the default grammar
// of std::regex.
struct Form {
    const char* name;
    const char* pattern;  // the whole value must match
};

// Forms of the identifiers, so a build with a mistyped one is caught before it ships.
const Form kForms[] = {
    {"APPFLYERS_APP_KEY", "[A-Za-z0-9]{22}"},
    {"TALKINGDATA_APP_KEY", "[0-9A-F]{32}"},
    {"THIS_APP_ID", ""},
    {"THIS_APP_NAME", "orlune"},
    {"CHARTBOOST_APP_ID", "[0-9a-f]{24}"},
    {"CHARTBOOST_APP_SIGNATURE", "[0-9a-f]{40}"},
    {"VUNGLE_APP_ID", "[0-9a-f]{24}"},
    {"VUNGLE_BANNER", "[A-Z_]+-[0-9]{7}"},
    {"VUNGLE_INTER", "[A-Z_]+-[0-9]{7}"},
    {"VUNGLE_VIDEO", "[A-Z_]+-[0-9]{7}"},
    {"IRONSRC_APP_ID", "[0-9a-f]{8}"},
    {"IRON_INTER_SUP", ""},
    {"IRON_INTER_HIGH", ""},
    {"IRON_INTER_MID", ""},
    {"IRON_INTER_LOW", ""},
    {"IRON_VIDEO_SUP", ""},
    {"IRON_VIDEO_HIGH", ""},
    {"IRON_VIDEO_MID", ""},
    {"IRON_VIDEO_LOW", ""},
    {"UPLTV_APP_ID", ""},
    {"UPLTV_BANNER_ID", ""},
    {"UPLTV_INTER_ID", ""},
    {"UPLTV_VIDEO_ID", ""},
    {"BYTEDANCE_APP_ID", ""},
    {"BYTEDANCE_INTER_ID", ""},
    {"BYTEDANCE_VIDEO_ID", ""},
    {"ADMOB_APP_ID", "[A-Za-z]+"},
    {"ADMOB_BANNER_ID", "[A-Za-z]+"},
    {"FACEBOOK_BANNER_ID", "[A-Za-z]+"},
    {"FACEBOOK_APP_TRACK_ID", "[0-9]{16}"},
    {"FACEBOOK_INTER_ID_SUP", ""},
    {"FACEBOOK_INTER_ID_HIGH", ""},
    {"FACEBOOK_INTER_ID_MID", ""},
    {"FACEBOOK_VIDEO_ID_SUP", ""},
    {"FACEBOOK_VIDEO_ID_HIGH", ""},
    {"FACEBOOK_VIDEO_ID_MID", ""},
    {"FACEBOOK_INTER_ID_LOW", "[0-9]{15}_[0-9]{15}"},
    {"FACEBOOK_VIDEO_ID_LOW", "[0-9]{15}_[0-9]{15}"},
    {"ADMOB_INTER_ID_SUP", ""},
    {"ADMOB_INTER_ID_HIGH", ""},
    {"ADMOB_INTER_ID_MID", ""},
    {"ADMOB_VIDEO_ID_SUP", ""},
    {"ADMOB_VIDEO_ID_HIGH", ""},
    {"ADMOB_VIDEO_ID_MID", ""},
    {"ADMOB_INTER_ID_LOW", "ca-app-pub-[0-9]{16}/[0-9]{10}"},
    {"ADMOB_VIDEO_ID_LOW", "ca-app-pub-[0-9]{16}/[0-9]{10}"},
    {"APPLOVIN_INTER_ID_SUP", ""},
    {"APPLOVIN_INTER_ID_HIGH", ""},
    {"APPLOVIN_INTER_ID_MID", ""},
    {"APPLOVIN_INTER_ID_LOW", ""},
    {"APPLOVIN_VIDEO_ID_SUP", ""},
    {"APPLOVIN_VIDEO_ID_HIGH", ""},
    {"APPLOVIN_VIDEO_ID_MID", ""},
    {"APPLOVIN_VIDEO_ID_LOW", ""},
};

// Asked for on each use and not stored, so a setter reaches the host that is current when it runs.
eng::HostBridge& host() { return eng::HostBridge::current(); }

}  // namespace

// Whether the object exists is asked before get(), because that answer decides if this call loads
// the file. A failed load is not repeated by later calls: the object exists by then and its
// settings stay empty until Load, LoadText or Set is called.
AdUnitCode& AdUnitCode::instance() {
    bool fresh = !eng::ProcessInstance<AdUnitCode>::exists();
    AdUnitCode& codes = eng::ProcessInstance<AdUnitCode>::get();
    if (fresh) codes.Load(DefaultFile());
    return codes;
}

std::string AdUnitCode::DefaultFile() {
    return eng::Folders::dataPath() + "/Config/AdUnitCode.json";
}

const std::vector<std::string>& AdUnitCode::SettingNames() {
    // Built once, on the first call, in the order of kForms; later calls return the same vector,
    // so the reference stays good.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const Form& f : kForms) n.emplace_back(f.name);
        return n;
    }();
    return names;
}

bool AdUnitCode::Load(const std::string& filePath) {
    std::string error;
    auto text = eng::readFile(filePath, &error);
    if (!text) {
        // An unreadable file also drops the values of an earlier load, so old and new settings are
        // never mixed.
        values_.clear();
        eng::Log::error("Ad unit codes: cannot read " + filePath + ": " +
                        (error.empty() ? std::string("no such file") : error));
        return false;
    }
    return LoadText(*text, filePath);
}

bool AdUnitCode::LoadText(const std::string& json, const std::string& source) {
    // Cleared before parsing: text that fails to parse leaves every setting empty, not the
    // previous ones.
    values_.clear();
    // With exceptions turned off, a syntax error comes back as a discarded value. The object test
    // after it also turns away valid JSON of another shape, such as an array.
    nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        eng::Log::error("Ad unit codes: " + source + " is not a JSON object of settings");
        return false;
    }
    const auto& known = SettingNames();
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        // An unknown name or a value that is not a string costs only that entry; the loop goes on
        // and the load can still return true.
        if (std::find(known.begin(), known.end(), it.key()) == known.end()) {
            eng::Log::warning("Ad unit codes: " + source + ": unknown setting " + it.key());
            continue;
        }
        if (!it->is_string()) {
            eng::Log::warning("Ad unit codes: " + source + ": " + it.key() + " is not a string");
            continue;
        }
        values_[it.key()] = it->get<std::string>();
    }
    // Values are account identifiers: only the names of the bad ones are logged.
    for (const auto& name : MisformedSettings())
        eng::Log::warning("Ad unit codes: " + source + ": " + name + " does not have its form");
    // True means the text was a JSON object, not that its values are good: misformed ones are
    // logged but kept, and Get returns them as they are.
    return true;
}

// Returns a reference, so a missing name needs the static empty string to refer to. A reference to
// a stored value lasts until the next Load or LoadText clears the map, so copy it if it must
// outlive that.
const std::string& AdUnitCode::Get(const std::string& name) const {
    static const std::string empty;
    auto it = values_.find(name);
    return it == values_.end() ? empty : it->second;
}

std::vector<std::string> AdUnitCode::MisformedSettings() const {
    std::vector<std::string> bad;
    // Tests the whole value, not a part of it: for IRONSRC_APP_ID, "0a1b2c3d" has the eight hex
    // digits asked for, while "0a1b2c3" is one short and is listed. A missing setting is tested as
    // empty text. Each call builds every expression again, which suits a check made once per load.
    for (const Form& f : kForms)
        if (!std::regex_match(Get(f.name), std::regex(f.pattern))) bad.emplace_back(f.name);
    return bad;
}

void AdUnitCode::InitAdUnitCode() {
    // The host receives these as plain positional lists, so the order of the arguments here and in
    // the setters is part of the contract with it.
    SetChartboost(Get("CHARTBOOST_APP_ID"), Get("CHARTBOOST_APP_SIGNATURE"));
    SetVungle(Get("VUNGLE_APP_ID"), Get("VUNGLE_BANNER"), Get("VUNGLE_INTER"), Get("VUNGLE_VIDEO"));
    SetAdmobLow(Get("ADMOB_INTER_ID_LOW"), Get("ADMOB_VIDEO_ID_LOW"));
    SetFacebookLow(Get("FACEBOOK_INTER_ID_LOW"), Get("FACEBOOK_VIDEO_ID_LOW"));
    SetIronAppId(Get("IRONSRC_APP_ID"));
}

void AdUnitCode::SetChartboost(const std::string& appId, const std::string& signature) {
    host().call("setChartboost", {appId, signature});
}

void AdUnitCode::SetVungle(const std::string& appId, const std::string& banner,
                           const std::string& inter, const std::string& video) {
    host().call("setVungle", {appId, banner, inter, video});
}

void AdUnitCode::SetAdmobLow(const std::string& inter, const std::string& video) {
    host().call("setAdmob", {inter, video});
}

void AdUnitCode::SetFacebookLow(const std::string& inter, const std::string& video) {
    host().call("setFacebook", {inter, video});
}

void AdUnitCode::SetIronAppId(const std::string& appId) { host().call("setIron", {appId}); }

}  // namespace VornikLib
