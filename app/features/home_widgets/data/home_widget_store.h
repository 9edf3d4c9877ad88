#pragma once
// Home-screen widget snapshots. The base writes nothing; the device store writes through the platform's widget
// bridge where home widgets exist, which is not the case on this build.
#include <QCoro/QCoroTask>

class HomeWidgetStore {
public:
    virtual ~HomeWidgetStore() = default;
};

class DeviceHomeWidgetStore : public HomeWidgetStore {};
