#pragma once
// The binding every slot request goes through: each call is the host method of the same
// meaning with network index 0, so the host plug-in chooses the serving network.
namespace VornikLib {

class AndroidCNAds {
public:
    static AndroidCNAds& instance();

    bool BannerReady();
    void ShowBanner();
    void RemoveBanner() {}
    void BannerPreLoad() {}
    bool InterReady();
    void InterShow();
    void InterPreLoad();
    bool VideoReady();
    void ShowVideo();
    void VideoPreLoad();
    void Init() {}
};

}  // namespace VornikLib
