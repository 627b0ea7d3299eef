// Listener of the award layer, told once the daily award has credited its notes.
#pragma once

class DimissDelegate {
public:
    virtual void awardLayerDismissed() {}
    virtual ~DimissDelegate() = default;
};
