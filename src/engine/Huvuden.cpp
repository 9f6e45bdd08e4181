#include "engine/Huvuden.h"

#include "engine/Sparning.h"

namespace skenbrus {

std::vector<std::string> SegmentHuvudRader(const ProjektRec& p, int s, char decimal) {
    auto g = [decimal](float x) { return FormatG(static_cast<double>(x), 15, decimal); };
    std::vector<std::string> rader;
    rader.reserve(12);

    switch (p.StrackForm[s]) {
        case 0:
            rader.emplace_back("Sträckform: Rak");
            break;
        case 1:
            rader.emplace_back("Sträckform: Konvex");
            break;
        case 2:
            rader.emplace_back("Sträckform: Konkav");
            break;
        default:
            break;
    }
    rader.push_back("Vinkelområde: " + std::to_string(p.VinkelFran[s]) + "-" +
                    std::to_string(p.VinkelTill[s]));
    if (p.StrackForm[s] == 0) {
        rader.push_back("Vinkelrätt mottagaravstånd: " + g(p.VinkelrattAvstand[s]));
    } else {
        rader.push_back("Mottagaravstånd startpunkt: " + g(p.AvstandStart[s]));
        rader.push_back("Mottagaravstånd slutpunkt: " + g(p.AvstandSlut[s]));
        rader.push_back("Radie: " + g(p.Radie[s]));
    }
    rader.push_back("Marktyp källdel: " + g(p.MarkKalla[s]));
    rader.push_back("Marktyp mottagardel: " + g(p.MarkMottagare[s]));
    rader.push_back("Marktyp mellandel: " + g(p.MarkMellan[s]));
    switch (p.Bankorrektion[s]) {
        case 0:
            rader.emplace_back("Bankorrektion: Nej");
            break;
        case 1:
            rader.emplace_back("Bankorrektion: Räl med skarv (3dB)");
            break;
        case 2:
            rader.emplace_back("Bankorrektion: Bro utan ballast (6dB)");
            break;
        case 3:
            rader.emplace_back("Bankorrektion: Bro med ballast (3dB)");
            break;
        default:
            break;
    }
    rader.push_back("Fasadreflektion: " + std::to_string(p.FasadKorrektion));
    rader.emplace_back();
    return rader;
}

}  // namespace skenbrus
