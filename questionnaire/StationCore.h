#pragma once

#include "Platform.h"
#include "ScreenModel.h"
#include "Station.h"
#include "StepMachine.h"
#include "SurveyState.h"

class Clock;
class ErrorBox;
class OperatorCredentials;
class RunObserver;
class ResultsFolder;
class RunReport;

// What the core is given from outside: the report, the clock, the platform layer, the
// operator's sign-in, the error box and, where the run is followed (its journal), the observer
// of its events.
struct StationPorts
{
    RunReport& report;
    const Clock& clock;
    Platform platform;
    const OperatorCredentials& credentials;
    ErrorBox& errors;
    RunObserver* observer = nullptr;
    StepMachine::Saving saving = StepMachine::Saving::AtOnce;
    // Where the reports go, tried at the sign-in; none in tests that do not write them.
    ResultsFolder* results = nullptr;
};

// The station's core, built and wired in one place for the program, the tests and the
// benchmarks: the state behind the screen, the screen model, the step machine and the station
// logic that every event goes to.
class StationCore
{
public:
    explicit StationCore(const StationPorts& ports);

    StationCore(const StationCore&) = delete;
    StationCore& operator=(const StationCore&) = delete;

    SurveyState state;
    ScreenModel screen;
    StepMachine steps;
    Station station;
};
