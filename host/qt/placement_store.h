#pragma once
// The window placement kept between runs, under the same value names as on Windows, in an INI file.
#include "host/core/window.h"

#include <QString>

class PlacementStore {
public:
    virtual ~PlacementStore() = default;
    virtual host::StoredPlacement load() = 0;
    virtual void save(const host::PlacementValues& values) = 0;
};

class IniPlacementStore : public PlacementStore {
public:
    // Empty path: "Brantol/Kivora.ini" in the user's configuration folder.
    explicit IniPlacementStore(QString path = {});
    host::StoredPlacement load() override;
    void save(const host::PlacementValues& values) override;
    const QString& path() const { return path_; }

private:
    QString path_;
};
