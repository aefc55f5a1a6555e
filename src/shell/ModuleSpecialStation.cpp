#include "shell/ModuleSpecialStation.h"

#include "shell/FrmSelectStation.h"

namespace shell {

const std::vector<ProvinceStations>& StationCatalogue() {
    // The names keep their leading blanks: they are what the station table holds.
    static const std::vector<ProvinceStations> catalogue = {
        {"AZAR BAYJAN_GHARBI",
         {"BUKAN", "CHALDORAN", "OSHNAVIEH", "KHUY AIRPORT", "OROOMIEH AIRPORT", "GAREH ZIAEDIN", "KAHRIZ",
          "KHOY", "MAHABAD", "MAKU", "MIANDOAB", "NAGADEH", "PIRAN SHAHR", "SALMAS", "SARDASHT", "SHAHINDEJ",
          "TEKAB"}},
        {"AZAR BAYJAN_SHARGHI",
         {"AHAR", "BONAB", "BOSTAN ABAD", "MARAGHEH AIRPORT", "SAHAND AIRPORT", "TABRIZ AIRPORT", "GOLFA",
          "HARIS", "KALIBAR", "MALEKAN", "MARAND", "MIANEH", " SARAB"}},
        {"ARDABIL",
         {" ARDABIL", "BILESOVAR", "KHALKHAL", "PARSABAD AIRPORT", "ARDABIL AIRPORT", "GERMI", "KOSAR",
          "MESHKIN SHAHR", "NAMIN", "PARS ABAD", "SAREIN", "NIR"}},
        {"ISFAHAN", {"ARDESTAN",   "CHOOPANAN",      "DARAN",          "DHG",
                     "ISFAHAN",    "FEREIDUN SHAHR", "KASHAN AIRPORT", "BEHESHTI AIRPORT",
                     "GOLPAYEGAN", "KABUTAR ABAD",   "KHANSAR",        "KHOOR BIABANAK",
                     "MEIMEH",     "MOBARAKEH",      "MOORCHEKHORT",   "NAEIN",
                     "NAJAF ABAD", "NATANZ",         "SEMIROM",        "SHAHREZA",
                     "VARZANEH",   "ZARIN SHAHR"}},
        {"ILAM",
         {"DAREH SHAHR", "DEHLORAN", "EVAN", "ILAM AIRPORT", "MEHRAN AIRPORT", " ILAM", "LOMAR",
          "SARABOLEH"}},
        {"BUSHEHR",
         {"BANDAR DEYLAM", "BANDAR DIR", "BORAZJAN", "BUSHEHR COASTAL", "ASALUYEH AIRPORT", "BUSHEHR AIRPORT",
          "JAM TOHID AIRPORT", "JAZYRH KHARK AIRPORT"}},
        {"TEHRAN",
         {"ABE ALI", "CHITGAR", "DAMAVAND", "FIROUZKHOH", "FIRUZ KOH _ALOUDEGI JAV", "EMAM AIRPORT",
          "MEHRABAD AIRPORT", "PAYAM AIRPORT", "GEO FIZIK", "HASHTGERD", "KARAJ", "KESHAVARZI KARAJ",
          "SHAHRYAR", "SHOMALE TEHRAN_AGDASIYEH", "TALEGHAN", "VARAMIN"}},
        {"CHAHAR MAHAL O BAKHTIARI",
         {"ARDAL", "BROJEN", "FARKH SHAHR", "FARSAN", "SHAHRE KORD AIRPORT", "KOHRANG", "LORDRGAN", "SAMAN"}},
        {"KHORASAN RAZAVI",
         {"BORESKAN", "DARGAZ", "FARIMAN", "GOLMAKAN AIRPORT", "GONABAD AIRPORT", "KASHMAR AIRPORT",
          "MASHHAD AIRPORT", "SABZEVAR AIRPORT", "SARAKHS", "GHOOCHAN", "JOGHTAY", "KHAF", "NEYSHABOR",
          " SABZEVAR", "TORBAT HEYDARIYE", "TORBAT JAM", "TOROGH"}},
        {"KHORASAN SHOMALI", {"BOJNORD", "ESFARAYEN", "BOJNORD AIRPORT", "JAJARM", "MANEH VA SEMELGHAN"}},
        {"KHORASAN JONUBI",
         {"BASHRUYEH", "DEH SALAM", "FERDOS", "BIRJAND AIRPORT", "KHUR BIRJAND AIRPORT", "GAEEN",
          " HAJI ABAD", "NEHBANDAN", "SARAYAN", "SARBISHEH"}},
        {"KHOZESTAN", {"DEZFUL",    "BEHBEHAN",         " BOSTAN",       "DEHDEZ",
                       "IZEH",      "ABADAN AIRPORT",   "AHWAZ AIRPORT", "BANDAR MAHSHAHR AIRPORT",
                       "MAHSHAHR",  "MASJED SOLEYMAN",  "OMIDIEH",       "HENDIJAN",
                       "HOSSINIEH", "KESHAVARZI AHVAZ", "LALI",          "RAMHORMOZ",
                       "GOTVAND",   "SHADEGAN",         " SHUSH",        "SHUSHTAR"}},
        {"ZANJAN",
         {"ABBAR", "ZANJAN AIRPORT", "GARMAB", "KHEIR ABAD", "KHODA BANDEH", "KHORAM DAREH", "MAHNESHAN",
          "ZANJAN"}},
        {"SEMNAN",
         {"SHAHMIRZAD", "MAYAMEY", "IVANAKY", "BIYARJOMAND", "DAMGAN", "SEMNAN", "GARMSAR", "SHAHROUD",
          "SHAHROUD AIRPORT"}},
        {"FARS", {"Ghir",           "ARSANJAN",        "BAVANAT",     "ESTAHBAN",       "ABADE",
                  "FASA AIRPORT",   "FIRUZ ABAD",      "DARAB",       "LAMERD AIRPORT", "LAR AIRPORT",
                  "SHIRAZ AIRPORT", "ZARGHAN AIRPORT", "EIZAD KHAST", "JAHROM",         "KAZERUN",
                  "NEYRIZ",         "MAMASANI",        "EGHLID",      "DOROOD ZAN",     "SAFA SHAHR",
                  "SEPIDAN",        "TAKHT E JAMSHID", "ZARRIN DASHT"}},
        {"QAZVIN",
         {"AVAJ", "BOUEIN ZAHRA", "GHAZVIN AIRPORT", "KOHIN", "MOALEM KELAYEH", "SIRDAN", "TAKESTAN"}},
        {"QOM", {"KAHAK", "KOSHKE NOSRAT", "QOM", "SALAFCHEGAN"}},
        {"KERMAN",
         {"BAFT", " BAM", "ANAR AIRPORT", "BAM AIRPORT", "JIROFT AIRPORT", "KERMAN AIRPORT",
          "RAFSANJAN AIRPORT", "SIRJAN AIRPORT", "JIROFT", "KAHNUJ", "LALEH ZAR", "MIANDEH JIRUFT", "SHAHDAD",
          "SHAR BABAK", "SIRJAN", "ZARAND"}},
        {"KERMANSHAH",
         {"ESLAM ABAD GHARB", "KERMANSHAH AIRPORT", "GHASR SHIRIN", "GILAN GHARB", "HARSIN", "JAVANRUD",
          "KANGAVAR", "RAVANSAR", "SANGHAR", "SAR POL ZAHAB", "SARARUD", "SUMAR", "TAZEH ABAD_SALAS"}},
        {"KOHKILUYEH V BOYER AHMAD",
         {"DEH DASHT", "EMAMZADEH JAFAR", "DOGONBADAN AIRPORT", "YASUJ AIRPORT", "SISAKHT"}},
        {"KORDESTAN",
         {"BANEH", "BIJAR", "DANESHKADEH KESHAVARZI", "SANANDAJ AIRPORT", "GHORVEH", "KAMYARAN", "MARIVAN",
          "SAGHEZ", "ZARINEH OBATO"}},
        {"GOLESTAN",
         {"ALI ABAD", "BANDAR TURKMAN", "GORGAN AIRPORT", "KALALEH AIRPORT", "GONBAD KAVUS",
          "HASHEM ABAD GORGAN", "MARAVEH TAPEH"}},
        {"DURMEL",
         {"DURMEL 01", "DURMEL 02", "DURMEL 03", "DURMEL 04", "DURMEL 05", "DURMEL 06", "DURMEL 07",
          "DURMEL 08", "DURMEL 09", "DURMEL 10", "DURMEL 11", "DURMEL 12", "DURMEL 13"}},
        {"LORESTAN",
         {"ALESHTAR", "ALIGODARZ", "AZNA", "BADR ABAD", "DUROOD", "BOROUJERD", "KHORRAM ABAD AIRPORT",
          "IMAN ABAD", "KOH DASHT", "NOR ABAD", "POL DOKHTAR", "RIMELEH", "SEPID DASHT", "SILAKHOR"}},
        {"MARKAZI",
         {"ARAK", "DELIJAN", "ARAK AIRPORT", "GHARGH ABAD", "KHOMEIN", "KHONDAB", "KOMIJAN", "MAHALLAT",
          "SAVEH", "TAFRESH"}},
        {"MAZANDARAN",
         {"ALASHT", "AMOL", "BALADEH", "BANDAR AMIR ABAD", "BABOLSAR AIRPORT", "DASHTE NAZ AIRPORT",
          "NOSHAHR AIRPORT", "RAMSAR AIRPORT", "GALOGAH", "GARAKHIL", "KAJOR", "KYASAR", "POL SEFID", "SARI",
          "SIYAH BISHEH"}},
        {"HAMADAN",
         {"RAZAN", "EKBATAN", "HAMEDAN_NOZHEH AIRPORT", "MALAYER AIRPORT", "NAHAVAND", "TOEESERKAN"}},
        {"SISTAN O BALUCHESTAN",
         {"RASK", "CHABAHAR", "IRAN SHAHR AIRPORT", "KHASH AIRPORT", "SARAVAN AIRPORT", "ZABOL AIRPORT",
          "ZAHEDAN AIRPORT", "MIR JAVEH", "NIC SHAHR", "ZAHAK ZABOL"}},
        {"HORMOZGAN",
         {"BANDAR ABASS AIRPORT", "BANDAR LENGEH AIRPORT", "BANDAR LENGEH_DARYAEE AIRPORT", "GHESHM AIRPORT",
          "JASK AIRPORT", "JAZYRH ABUMUSA AIRPORT", "JAZYRH SIRI AIRPORT", "KISH AIRPORT", "LAVAN AIRPORT",
          "MINAB AIRPORT", "TONB BOZORG AIRPORT", "GAVBANDI", " GHESHM", "HAJI ABAD", "RUDAN"}},
        {"YAZD",
         {"ABAR KOOH", "AGHDA", "BAFGH", "BAHABAD", "TABAS AIRPORT", "YAZD AIRPORT", "GARIZAT", "HARAT",
          "MARVAST", "MEHRIZ", "MEYBOD", "ROBAT.P.B"}},
    };
    return catalogue;
}

const std::vector<std::string_view>& StationNamesOf(std::string_view province) {
    static const std::vector<std::string_view> none;
    for (const ProvinceStations& p : StationCatalogue())
        if (p.province == province) return p.names;
    return none;
}

void FillStationNames(platform::forms::App& app, const std::string& province) {
    const std::string key = province;  // a copy: the caller's text stays as it is
    const auto& names = StationNamesOf(key);
    if (names.empty()) return;
    FrmSelectStation& picker = app.form<FrmSelectStation>();
    for (std::string_view name : names) picker.addSorted(std::string(name));
}

}  // namespace shell
