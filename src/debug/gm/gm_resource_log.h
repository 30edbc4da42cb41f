#pragma once

#include <string>

#include "core/singleton.h"
#include "engine/world/component.h"

namespace qv {

/// The GM's resource logs. Saving only shows its two tips: no file is written.
class QV_SCRIPT GM_ResourceLog final : public Singleton<GM_ResourceLog> {
public:
    /// "ResourceLog.txt" in the persistent folder.
    QV_PROPERTY std::string ResourceLogPath() const;

    void SaveLog_ResUpdate();
    void SaveLog_ResLoad();
};

/// A row of buttons for the resource logs, drawn over the game while it is attached; "Close" removes it.
class QV_SCRIPT GM_ResourceLogPanel final : public engine::Component {
private:
    void OnCreated() override;
    void OnGui() override;
    void Draw();

    int mAreaId = 0;
};

}  // namespace qv
