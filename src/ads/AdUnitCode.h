#pragma once
// The ad networks' account identifiers. They are per-build settings read from
// Config/AdUnitCode.json in the data folder (one string per setting name), never compiled in.
// InitAdUnitCode hands the ones in use to the host at start-up.
#include <map>
#include <string>
#include <vector>

namespace VornikLib {

class AdUnitCode {
public:
    static AdUnitCode& instance();  // loads the data folder's file on first use

    // Replaces every value with the file's; false (logged with the file and the reason) when the
    // file is missing or unreadable, and then every setting is empty.
    bool Load(const std::string& filePath);
    bool LoadText(const std::string& json, const std::string& source);
    static std::string DefaultFile();

    // A setting's value; empty when the file did not give it.
    const std::string& Get(const std::string& name) const;
    void Set(const std::string& name, std::string value) { values_[name] = std::move(value); }
    // The names of the known settings whose value does not have its network's form.
    std::vector<std::string> MisformedSettings() const;
    static const std::vector<std::string>& SettingNames();

    void InitAdUnitCode();

    void SetChartboost(const std::string& appId, const std::string& signature);
    void SetVungle(const std::string& appId, const std::string& banner, const std::string& inter,
                   const std::string& video);
    void SetAdmobLow(const std::string& inter, const std::string& video);
    void SetFacebookLow(const std::string& inter, const std::string& video);
    void SetIronAppId(const std::string& appId);
    // The family's other setters have no host call here.
    void SetAppId(const std::string&) {}
    void SetAppName(const std::string&) {}
    void SetUPLTV(const std::string&, const std::string&, const std::string&, const std::string&) {}
    void SetBytedance(const std::string&, const std::string&, const std::string&) {}
    void SetAdmobAppId(const std::string&) {}
    void SetAdmobBanner(const std::string&) {}
    void SetAdmobMid(const std::string&, const std::string&) {}
    void SetAdmobHigh(const std::string&, const std::string&) {}
    void SetAdmobSup(const std::string&, const std::string&) {}
    void SetFacebookTrackAppId(const std::string&) {}
    void SetFacebookBanner(const std::string&) {}
    void SetFacebookMid(const std::string&, const std::string&) {}
    void SetFacebookHigh(const std::string&, const std::string&) {}
    void SetFacebookSup(const std::string&, const std::string&) {}
    void SetIronLow(const std::string&, const std::string&) {}
    void SetIronMid(const std::string&, const std::string&) {}
    void SetIronHigh(const std::string&, const std::string&) {}
    void SetIronSup(const std::string&, const std::string&) {}
    void SetApplovinLow(const std::string&, const std::string&) {}
    void SetApplovinMid(const std::string&, const std::string&) {}
    void SetApplovinHigh(const std::string&, const std::string&) {}
    void SetApplovinSup(const std::string&, const std::string&) {}

private:
    std::map<std::string, std::string> values_;
};

}  // namespace VornikLib
