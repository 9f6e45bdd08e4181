// A small study for the tests of the document and the windows: two points
// made from the example projects, the first at three floors, under two
// scenarios, the second of which changes the speed of train 1.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "core/Projektfil.h"
#include "core/Utredning.h"

namespace skenbrus::test {

inline ProjektRec ExempelProjekt(const std::string& namn) {
    ProjektRec p{};
    const LasResultat r = LasProjekt(std::string(SKENBRUS_EXAMPLES) + "/" + namn, p);
    EXPECT_EQ(r.status, LasResultat::Status::Ok) << namn;
    return p;
}

inline Utredning ExempelUtredning() {
    Utredning u;
    u.namn = "Kv Spårvakten 3";
    Scenario prognos{"Prognos 2040", nlohmann::ordered_json::object()};
    prognos.andringar["Hastighet"] = {160};
    u.scenarier = {{"Nuläge", nlohmann::ordered_json::object()}, prognos};
    Punkt a;
    a.namn = "Hus A, fasad mot spåret";
    a.hojder = {1.5, 4.5, 10.5};
    a.projekt = ExempelProjekt("dubbelspar.skv");
    Punkt b;
    b.namn = "Hus B";
    b.projekt = ExempelProjekt("enkel.skv");
    u.punkter = {a, b};
    return u;
}

}  // namespace skenbrus::test
