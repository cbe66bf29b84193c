// The windows that Kalvero asks of the print libraries. Each call returns when its window has been closed.
#pragma once

namespace kalvero {

class PrintTools {
public:
    virtual ~PrintTools() = default;

    /// The settings of serial printouts, and of text printers.
    virtual void Wydruki() = 0;
    virtual void DrukDef() = 0;

    /// The settings of the fiscal printer. The only one that the worker thread calls.
    virtual void KonfFisk() = 0;

    /// The print module's status, monitor and statistics.
    virtual void StatModDruk() = 0;
    virtual void MonitorWydrukow() = 0;
    virtual void StatWydruk() = 0;
};

} // namespace kalvero
