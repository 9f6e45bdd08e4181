/*
 * Turns one segment of the record into labelled text lines in a fixed order, with the distance
 * lines chosen by the segment's form.
 */
#include "engine/Huvuden.h"

#include "core/Etiketter.h"
#include "engine/Sparning.h"

namespace skenbrus {

std::vector<std::string> SegmentHuvudRader(const ProjektRec& p, int s, char decimal) {
    // Widening to double shows the stored single in full: 0.1 comes out as 0,100000001490116.
    auto g = [decimal](float x) { return FormatG(static_cast<double>(x), 15, decimal); };
    std::vector<std::string> rader;
    // At most ten lines and the closing empty one are added, so 12 holds them all.
    rader.reserve(12);

    // No line for a shape or track bed outside its list.
    if (const auto form = FormEtikett(p.StrackForm[s], Etikettform::Sparning); !form.empty())
        rader.push_back("Sträckform: " + std::string(form));
    rader.push_back("Vinkelområde: " + std::to_string(p.VinkelFran[s]) + "-" +
                    std::to_string(p.VinkelTill[s]));
    // Any form other than 0 gets the two distances and the radius, even one whose label was left
    // out above.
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
    if (const auto bank = BankEtikett(p.Bankorrektion[s], Etikettform::Sparning); !bank.empty())
        rader.push_back("Bankorrektion: " + std::string(bank));
    rader.push_back("Fasadreflektion: " + std::to_string(p.FasadKorrektion));
    rader.emplace_back();
    return rader;
}

}  // namespace skenbrus
