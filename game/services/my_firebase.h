#pragma once

#include <span>
#include <string>

#include "engine/core/component.h"
#include "engine/routine/routine.h"
#include "game/services/remote_switches.h"
#include "packages/analytics/remote_config.h"

namespace game {

// Fetches the fourteen remote switches once per start and copies them into the ad facade.
// It probes the network first; without a connection, or when the service cannot be reached,
// the switches fall back to fixed values (see CheckInternetAndInitialize). Kept across scenes.
class MyFirebase : public bl::Component {
  public:
    // The service's default application, kept once its dependencies are available.
    std::string app;
    bool isFirebaseInitialized = false;

    // The remote keys, in the order they are read.
    std::string adSwitchFirebasestring;
    std::string AdMobBannerADSwitchstring;
    std::string AdMobMRECADSwitchstring;
    std::string AdMobInterstitialADSwitchstring;
    std::string ADMobAppOpenADSwitchstring;
    std::string MAXBannerADSwitchstring;
    std::string MAXMRECADSwitchstring;
    std::string MAXInterstitialADSwitchstring;
    std::string MAXAppOpenADSwitchstring;
    std::string ResumeAdString;
    std::string ChangeFlowString;
    std::string MainMenuAdString;
    std::string CutSceneString;
    std::string NextAdTimmerString;

    // The values last read.
    bool adSwitchFirebase = false;
    bool AdMobBannerADSwitch = false;
    bool AdMobMRECADSwitch = false;
    bool AdMobInterstitialADSwitch = false;
    bool ADMobAppOpenADSwitch = false;
    bool MAXBannerADSwitch = false;
    bool MAXMRECADSwitch = false;
    bool MAXInterstitialADSwitch = false;
    bool MAXAppOpenADSwitch = false;
    bool ResumeAdSwitch = false;
    bool ChangeFlowSwitch = false;
    bool MainMenuSwitch = false;
    bool CutSceneSwitch = false;
    bool NextAdTimmerSwitch = false;

    // The ad facade that receives the switches (may be absent: only the copies above change).
    bl::Ref<RemoteSwitches> adsData;

    // Which switches a fallback writes: the facade's only, never the copies above.
    enum class SwitchGroup {
        Ad,     // who may serve which format
        Flow,   // ResumeAd, Changeflow
        Other,  // MenuAds, CutSceneBool, NextAdTimmer: kept when there is no network
    };
    // One remote switch: its key-name field and copy here, its field on the facade, and the
    // facade field's own name, which the game's remote configuration uses as the key.
    struct Switch {
        std::string MyFirebase::*key;
        bool MyFirebase::*copy;
        bool RemoteSwitches::*facade;
        const char* facadeName;
        SwitchGroup group;
    };
    // The fourteen, in the order the keys are read.
    static std::span<const Switch> Switches();
    // Every key-name field set to the name of its facade switch.
    void UseFacadeNamesAsKeys();

    // Outcome              | facade switches afterwards
    // probe fails          | all false but MenuAds, CutSceneBool, NextAdTimmer
    // no service / setup   | unchanged
    // fetch pending        | unchanged
    // fetch failed         | the nine ad switches true, the others unchanged
    // fetched              | all fourteen from the service (absent keys false)
    // reading fails        | all fourteen false
    bl::Routine CheckInternetAndInitialize();

    void awake() override;
    void start() override;

  private:
    void OnDependencies(bl::analytics::DependencyStatus status);
    void InitializeRemoteConfig();
    void FetchDataAsync();
    void FetchComplete(const bl::analytics::Task& task);
    void ReadValues();
    // Sets the facade switches of the groups named (see the table in the source).
    void SetFacadeSwitches(bool value, bool adSwitches, bool flowSwitches, bool otherSwitches);
    bl::analytics::RemoteConfig* remoteConfig() const;
};

}  // namespace game
