/*
 * Grades the figures of a run against thresholds and collects requests for the paragraphs that
 * explain what stands out. SelectParagraphs builds a RuleChain, whose constructor settles the
 * application, the induction and the desired RPM that the rules share. Run then calls the rules
 * one after another, and each appends to the same list, so the call order is the order of the
 * report. The RPM text is shared state as well: some rules replace it while they write and then
 * set it again for those that follow.
 */
#include "results/analysis_rules.h"

#include <algorithm>
#include <cmath>

#include "platform/number_forms.h"
#include "results/analysis_options.h"
#include "sim/table/result_rows.h"

namespace vm {
namespace {

// Rounds down; callers add 0.5 first to round to the nearest whole, so 2749.6 becomes 2750.
double Int(double x) { return std::floor(x); }

// x / y, or 0 when y is 0: results without a displacement or a cylinder
// count give no ratio rather than a meaningless one.
double Ratio(double x, double y) { return y == 0 ? 0 : x / y; }

// The limits themselves count as inside: with centre 75 and d 5, both 70 and 80 pass.
bool Outside(double v, double centre, double d) { return v < centre - d || v > centre + d; }

// The induction of an engine whose specs are unknown but whose table shows
// boost: supercharged, of no kind the rules could grade.
constexpr char kBoostOfUnknownKind = 'B';

// Meant for a single Run, which moves the collected list out. It keeps a reference to the facts,
// so they must outlive it.
class RuleChain {
 public:
  RuleChain(const AnalysisFacts& facts, const AnalysisEntries& entries)
      : f_(facts),
        shortForm_(entries.ShortForm),
        rpmText_(" " + entries.RpmEntry),
        d_(LeadingNumber(rpmText_)),
        app_(ApplicationLetter(entries.ApplicationIndex)),
        peaks_(FindPeaks(facts)) {
    // The letter steers later rules: 'T' is held to the wastegate limit, 'C' to the centrifugal
    // one, 'S' and 'R' both to the roots limit. Types other than 0, 2 and 3 are split into 'S' and
    // 'R' by their leakage.
    if (!f_.SpecsRead)
      induction_ = f_.TableShowsBoost ? kBoostOfUnknownKind : 'N';
    else if (f_.SuperchargerType == 0)
      induction_ = 'N';
    else if (f_.SuperchargerType == 3)
      induction_ = 'T';
    else if (f_.SuperchargerType == 2)
      induction_ = 'C';
    else
      induction_ = f_.RootsLeakage < 3 ? 'S' : 'R';
    supercharged_ = induction_ != 'N';
    // The flag is inverted: 0 means that nitrous is in use.
    nitrous_ = f_.NitrousOff == 0;
    // Kept as a member because both MachIndex and PistonSpeed use it. It needs d_ and peaks_,
    // which the initializer list has set by now.
    pistonSpeedAtRpm_ = Int(Scaled(row::PistonSpeedRow) + 0.5);
  }

  // Without the specs (a test whose specs could not be read) only the rules
  // that rest on the table alone are run: the others would grade the
  // figures against an engine no one knows (its boost limit, manifold,
  // fuel, cylinders, ignition, nitrous, impeller).
  std::vector<ParagraphRequest> Run() {
    const bool specs = f_.SpecsRead;
    TorqueAndPowerPeaks();
    TorquePerCubicInch();
    ExhaustBackPressure();
    // Both branches read the same table row, which Boost takes as pressure and IntakeVacuum as
    // vacuum.
    if (specs && supercharged_) {
      Boost();
      SuperchargedOverlap();
    } else if (specs) {
      IntakeVacuum();
    }
    VolumetricEfficiency();
    if (specs) Fuel();
    Mixture();
    MechanicalEfficiency();
    ShortCircuit();
    MachIndex();
    // Called here and again after PortDepression with other keywords, so that each advice stands
    // behind the findings it belongs to.
    if (specs) StartingPoints("MTCRPMC", "NMTCRPMC");
    PistonSpeed();
    IntakeVelocityAndTuning();
    PortDepression();
    if (specs) StartingPoints("MTCRPMR", "NMTCRPMR");
    ExhaustVelocity();
    ValveToss();
    // A compression-ignition engine has no spark to knock, needs its high
    // compression and has no throttle to idle against.
    const bool spark = specs && !f_.CompressionIgnition;
    if (spark) Knock();
    Injectors();
    if (specs) ImpellerSpeed();
    Surge();
    if (specs) ExhaustToIntakeArea();
    if (spark) {
      DynamicCompression();
      IdleVacuum();
    }
    return std::move(out_);
  }

 private:
  double Max(int row) const { return RowMax(f_, row); }
  // Points are numbered from 1, so a TopPoint of 0 means there is none.
  double AtTop(int row) const { return peaks_.TopPoint ? f_.Rows[row][peaks_.TopPoint] : 0; }
  // A figure at the highest RPM tested, moved to the desired peak RPM.
  double Scaled(int row) const { return Ratio(AtTop(row), peaks_.HighestRpm) * d_; }

  // The request takes a copy of rpmText_ as it stands now, so a rule that wants another RPM in its
  // paragraph must change rpmText_ before calling this and set it back afterwards.
  void Write(std::string keyword, int grade, double value, bool spliceRpm = false) {
    ParagraphRequest r;
    r.Keyword = std::move(keyword);
    r.Grade = grade;
    r.SpliceValue = value;
    r.SpliceRpm = spliceRpm;
    r.RpmText = rpmText_;
    out_.push_back(std::move(r));
  }
  void Verbatim(std::string keyword) { Write(std::move(keyword), kGradeVerbatim, 0); }

  // The 80/90/100 (or 120/130/150) style thresholds picked by application.
  template <typename T>
  T ByApplication(T mild, T street, T race) const {
    // Letters other than 'M' and 'S' get the race value.
    return app_ == 'M' ? mild : app_ == 'S' ? street : race;
  }
  std::string App() const { return std::string(1, app_); }

  void TorqueAndPowerPeaks() {
    // A torque peak at the first RPM tested, or a power peak at the highest, may be no true peak,
    // as the curve could still rise outside the tested range.
    if (peaks_.PeakTorqueRpm == peaks_.FirstRpm) Write("TQNOTPK", -1, peaks_.FirstRpm);
    if (peaks_.PeakPowerRpm == peaks_.HighestRpm) Write("HPNOTPK", -1, peaks_.HighestRpm);
  }

  void TorquePerCubicInch() {
    // Rounded to three decimals before grading, so the grade agrees with the value passed on: 440
    // from 400 gives 1.1, which is not above the first limit.
    double v = Int(1000 * Ratio(peaks_.PeakTorque, f_.EngineDisplacement) + 0.5) / 1000;
    int grade = -1;
    // The tests run from the mildest to the strictest limit and the last one that holds decides,
    // here and in the rules below. A value of 1.6 passes the first two and ends as grade 1.
    // Reordering them would change the grades.
    if (v > 1.1) grade = 0;
    if (v > 1.5) grade = 1;
    if (v > 2) grade = 2;
    if (grade != -1) Write("HITQPCI", grade, v);
  }

  void ExhaustBackPressure() {
    double b = Max(row::ExhaustBackPressureRow);
    // Here -2 stands for a typical value, -1 for a low one and 0 to 2 for rising excess. The last
    // branch has no low grade, so a race engine with no back pressure counts as typical.
    int grade = -2;
    if (app_ == 'M') {
      if (b < 1.5) grade = -1;
      if (b > 7.5) grade = 0;
      if (b > 12.5) grade = 1;
      if (b > 17.5) grade = 2;
    } else if (app_ == 'S') {
      if (b < 0.5) grade = -1;
      if (b > 2.5) grade = 0;
      if (b > 5) grade = 1;
      if (b > 7.5) grade = 2;
    } else {
      if (b > 0) grade = 0;
      if (b > 1) grade = 1;
      if (b > 2) grade = 2;
    }
    // A turbocharged engine gets its own paragraph, whatever the grade worked out above, and no
    // general advice.
    if (induction_ == 'T') {
      Write("EXHTURBO", -1, b);
      return;
    }
    // A pressure of 6 with application 'S' has grade 1 and asks for "EXHBPHIS"; a pressure of 2
    // asks for "EXHBPTYS".
    const char* level = grade == -2 ? "TY" : grade == -1 ? "LO" : "HI";
    Write("EXHBP" + std::string(level) + App(), grade, b);
    Verbatim("EXHBPSF");
  }

  void IntakeVacuum() {
    double v = Max(row::IntakeVacuumRow);
    int grade = 0;
    if (v > 3) grade = 1;
    if (v > 5) grade = 2;
    // A vacuum below 1 is not worth a paragraph. The manifold type only chooses which text is
    // used; the grade is the same.
    if (v >= 1) Write(f_.ManifoldType > 4 ? "INTIR" : "INT14", grade, v);
  }

  void Boost() {
    double p = Max(row::IntakeVacuumRow);
    double scale = ByApplication(0.5, 0.75, 1.0);
    // The grades run backwards here: the less boost, the higher the grade. For 'S' the limits are
    // 7.5, 11.25 and 15, so a boost of 12 gives grade 0 and one of 5 gives grade 2. Above 15 the
    // grade is -1, which is reported as high boost for 'M' alone.
    int grade = 2;
    if (p > 10 * scale) grade = 1;
    if (p > 15 * scale) grade = 0;
    if (p > 20 * scale) grade = -1;
    double limit = induction_ == 'T'   ? f_.WastegateLimit
                   : induction_ == 'C' ? f_.CentMaxBoost
                                       : f_.RootsMaxBoost;
    // The limit counts as reached a little early: with a limit of 15, a boost of 14 gives 15.4 and
    // is reported, while 13 gives 14.3 and is not.
    bool atLimit = 1.1 * p >= limit;
    // Superchargers of each kind but the turbo share the "S" texts.
    std::string kind = induction_ == 'T' ? "T" : "S";
    if (grade >= 0)
      Write("SCBLO" + kind + App(), grade, p);
    else if (app_ == 'M')
      Write("SCBHI" + kind + "M", -1, p);
    if (atLimit) Write(induction_ == 'T' ? "SCTLIM" : "SCLIM", -1, p);
    // Both roots types share one file.
    char letter = induction_ == 'S' ? 'R' : induction_;
    Verbatim("SC" + std::string(1, letter) + "SF");
    if (!f_.CompressionIgnition) Verbatim("SCSF");
    if (induction_ == 'R' && app_ == 'M') Verbatim("RANDM");
    if (induction_ == 'S' && app_ == 'R') Verbatim("SANDR");
  }

  void SuperchargedOverlap() {
    // The overlap area is judged per unit of one cylinder's displacement: 350 over 8 cylinders is
    // 43.75, and an area of 10 gives 0.229, grade 1. A count or displacement of zero makes the
    // ratio 0 and nothing is written. The paragraph shows the area itself, not the ratio.
    double r = Ratio(f_.OverlapTimeArea, Ratio(f_.EngineDisplacement, f_.CylinderCount));
    int grade = -1;
    if (r > 0.1) grade = 0;
    if (r > 0.2) grade = 1;
    if (r > 0.35) grade = 2;
    if (grade != -1) Write("SCOVLP", grade, f_.OverlapTimeArea);
  }

  void VolumetricEfficiency() {
    // The target also becomes part of the keyword, so each of the six values needs a paragraph of
    // its own. For 'S' without supercharging, an efficiency of 80 is below 0.9 * 90 = 81 and asks
    // for "VELO90" at grade 1.
    int target = supercharged_ ? ByApplication(120, 130, 150) : ByApplication(80, 90, 100);
    double e = Max(row::VolEffRow);
    int grade = -1;
    if (e < target) grade = 0;
    if (e < 0.9 * target) grade = 1;
    if (e < 0.75 * target) grade = 2;
    if (grade == -1) return;
    Write("VELO" + std::to_string(target), grade, e);
    if (!shortForm_) Verbatim(supercharged_ ? "VESCSF" : "VESF");
  }

  void Fuel() {
    double flow = Max(row::FuelFlowRow);
    bool alcohol = f_.FuelType == 1;
    // Built by hand instead of through Write, because this layout carries three texts that Write
    // does not fill.
    ParagraphRequest r;
    r.Keyword = "FUEL";
    r.Grade = kGradeFuelLayout;
    r.SpliceValue = flow;
    r.RpmText = rpmText_;
    // Gallons per pound: diesel fuel is the heaviest of the three.
    const bool diesel = f_.CompressionIgnition;
    r.FuelKindWord = alcohol ? "ALCOHOL." : diesel ? "DIESEL." : "GAS.";
    r.PerCylinderText = FormatWithDecimals(Ratio(flow, f_.CylinderCount), 0);
    // Alcohol is tested before diesel, in the same order as for the word above, so word and factor
    // agree. A flow of 300 on gas gives 51.3.
    r.VolumeText = FormatWithDecimals(flow * (alcohol ? 0.152 : diesel ? 0.141 : 0.171), 1);
    out_.push_back(std::move(r));
    if (nitrous_) Verbatim("FUEL1");
    Verbatim("FUELSF");
  }

  void Mixture() {
    // Starts above every limit, so if no point counts there is no grade and no paragraph.
    double q = 1000;
    for (int p = 1; p <= kAnalysisPoints; ++p) {
      double rpm = f_.Rows[row::RpmRow][p];
      // Poor mixture at low speed matters less the more the engine is built for high RPM. With
      // peak power at 6000, race engines are judged above 3600, street engines above 2700, and 'M'
      // at every point.
      bool counts = app_ == 'M' || (app_ == 'R' && rpm > 0.6 * peaks_.PeakPowerRpm) ||
                    (app_ == 'S' && rpm > 0.45 * peaks_.PeakPowerRpm);
      double v = f_.Rows[row::MixtureQualityRow][p];
      // A quality of zero is taken as no figure; otherwise it would win as the lowest.
      if (counts && v > 0 && v < q) q = v;
    }
    int grade = -2;
    if (q < 90) grade = 0;
    if (q < 75) grade = 1;
    if (q < 60) grade = 2;
    if (grade < 0) return;
    Write("MXTR", grade, q);
    Verbatim("MXTRSF");
  }

  void MechanicalEfficiency() {
    // If no point matches the peak power RPM, 100 remains and the rule stays silent.
    double m = 100;
    for (int p = 1; p <= kAnalysisPoints; ++p) {
      if (f_.Rows[row::RpmRow][p] == peaks_.PeakPowerRpm) {
        m = f_.Rows[row::MechanicalEfficiencyRow][p];
        break;
      }
    }
    int grade = -2;
    if (m < 82) grade = 0;
    if (m < 70) grade = 1;
    if (grade < 0) return;
    // The figure belongs to the peak power RPM, so the paragraph must name that one and not the
    // desired RPM.
    rpmText_ = SignedText(peaks_.PeakPowerRpm);
    Write("MECHEF", grade, m, true);
    Verbatim("MECHEFSF");
    // Restored from the number rather than from the typed text, so later requests carry the RPM in
    // SignedText's form.
    rpmText_ = SignedText(d_);
  }

  void ShortCircuit() {
    // Supercharging lowers the tolerated loss for 'S' and race engines but not for 'M'. The second
    // grade starts 2 above the first: a supercharged street engine gets grade 0 above 1 and grade
    // 1 above 3.
    double t = ByApplication(0.5, supercharged_ ? 1.0 : 3.0, supercharged_ ? 3.0 : 5.0);
    double c = Max(row::ShortCircuitRow);
    int grade = -2;
    if (c > t) grade = 0;
    if (c > t + 2) grade = 1;
    if (grade < 0) return;
    Write("SHRTC" + App(), grade, c);
    if (supercharged_) Verbatim("SHRTCSC");
  }

  void MachIndex() {
    double v = Int(Scaled(row::MachIndexRow) * 1000 + 0.5) * 0.001;
    // The expected index falls as piston speed rises. At 3000 it is 0.597 - 0.1152 = 0.4818, so
    // values above about 0.557 are reported as high and those below about 0.382 as low. The clamp
    // takes over below a speed of about 2005 and above about 6432.
    double a = std::clamp(0.597 - 3.84e-5 * pistonSpeedAtRpm_, 0.35, 0.52);
    int grade = -2;
    if (v > a + 0.075) grade = 0;
    if (v > a + 0.125) grade = 1;
    if (v > a + 0.175) grade = 2;
    if (v < a - 0.1) grade = -1;
    if (grade == -2) return;
    Write(grade == -1 ? "MACHLO" : "MACHHI", grade, v, true);
    Verbatim("MACHSF");
  }

  // Whether the Special Calculations' suggestions were made for the RPM
  // the report is about.
  void StartingPoints(const char* matching, const char* other) {
    if (f_.EstimateStartingPoints != 1 || shortForm_) return;
    // The RPMs must be exactly equal; a suggestion made for a nearby RPM takes the other text.
    Verbatim(d_ == f_.RecommendationRpm ? matching : other);
  }

  static int SpeedGrade(double p) {
    int grade = -2;
    if (p > 2750) grade = 0;
    if (p > 3250) grade = 1;
    if (p > 3750) grade = 2;
    return grade;
  }

  // Judges the speed twice, at the desired RPM and at the highest one tested. With 4000 reached at
  // 7000 and a desired RPM of 5500, the first is 3143, grade 0, and the second 4000, grade 2. One
  // piece of advice follows, whether one or both were written.
  void PistonSpeed() {
    int grade = SpeedGrade(pistonSpeedAtRpm_);
    bool written = grade >= 0;
    if (written) Write("PSSPD", grade, pistonSpeedAtRpm_, true);
    double top = AtTop(row::PistonSpeedRow);
    grade = SpeedGrade(top);
    if (grade >= 0) {
      // Saved and restored, since this paragraph has to name the highest RPM tested while later
      // ones name the desired RPM.
      std::string saved = rpmText_;
      rpmText_ = " " + PlainText(peaks_.HighestRpm);
      Write("PSSPDMX", grade, top, true);
      rpmText_ = saved;
      written = true;
    }
    if (written) Verbatim("PSSPDSF" + App());
  }

  void IntakeVelocityAndTuning() {
    const double target = f_.TargetIntakeVelocity;
    const double helmholtz = f_.HelmholtzRpm;
    // With either value missing, neither the velocity nor the tuning can be judged, so one
    // paragraph replaces both parts.
    if (target == 0 || helmholtz == 0) {
      Verbatim("NOHELM");
      return;
    }
    double v = Int(Scaled(row::IntakeVelocityRow) + 0.5);
    int grade = -2;
    if (v < target - 50) grade = -1;
    if (v > target + 50) grade = 0;
    if (v > target + 110) grade = 1;
    if (v > target + 175) grade = 2;
    // With supercharging only clear excess, from 110 over the target, is worth mentioning.
    bool written = supercharged_ ? (grade == 1 || grade == 2) : grade != -2;
    if (written) {
      Write(grade == -1 ? "INVELLO" : "INVELHI", grade, v, true);
      // Shows the target rounded to the nearest ten: 236 becomes 240.
      Write("INVELSF", -1, Int(target * 0.1 + 0.5) * 10);
    }
    if (supercharged_) return;
    // The bands are tested from the top down, so each needs only its lower limit. For a desired
    // RPM of 6000 they begin above 6900, 5100 and 3900, with "HELMLO" for the rest.
    const char* keyword = helmholtz > 1.15 * d_   ? "HELMHI"
                          : helmholtz > 0.85 * d_ ? "HELMHP"
                          : helmholtz > 0.65 * d_ ? "HELMTQ"
                                                  : "HELMLO";
    Write(keyword, -2, Int(helmholtz / 100 + 0.5) * 100, true);
  }

  void PortDepression() {
    if (supercharged_) return;
    double k = ByApplication(1.0, 3.0, 6.0);
    double n = Max(row::PortDepressionRow);
    int grade = -2;
    // Here a low value is the finding, so the limits fall as the grade rises: 6, 4.2 and 2.4 for a
    // race engine, where a depression of 4 gets grade 1.
    if (n < k) grade = 0;
    if (n < 0.7 * k) grade = 1;
    if (n < 0.4 * k) grade = 2;
    if (grade == -2) return;
    Write("INTNP" + App(), grade, n);
    Verbatim("INTNPSF");
  }

  void ExhaustVelocity() {
    double x = Int(Scaled(row::ExhaustVelocityRow) + 0.5);
    // Velocities from 200 to 400, both included, keep -2 and write nothing.
    int grade = -2;
    if (x < 200) grade = -1;
    if (x > 400) grade = 0;
    if (x > 475) grade = 1;
    if (x > 550) grade = 2;
    if (grade == -2) return;
    Write(grade == -1 ? "EXVELLO" : "EXVELHI", grade, x, true);
  }

  void ValveToss() {
    int k = 0;
    for (int p = 1; p <= kAnalysisPoints; ++p) {
      const std::string& text = f_.ValveTossTexts[p];
      // A point is counted once even if its text names both "In" and "Ex"; the paragraph gets the
      // number of points affected.
      if (text.find("In") != std::string::npos || text.find("Ex") != std::string::npos) ++k;
    }
    if (k == 0) return;
    Write("VLVTSS", -1, k);
    Verbatim("VLVTSSSF");
  }

  void Knock() {
    double k = Max(row::KnockIndexRow);
    // Grade 0 is not used: an index above 1 and up to 2 gives -1, which selects the keyword ending
    // in "L", and anything higher goes to the stronger text. Only -2 means no knock finding.
    int grade = -2;
    if (k > 1) grade = -1;
    if (k > 2) grade = 1;
    if (k > 4) grade = 2;
    if (grade < -1) return;
    std::string keyword = supercharged_ ? "SPKRT" : "SPKR";
    if (grade == -1) keyword += "L";
    Write(keyword, grade, k);
    Verbatim("SPKRSF");
  }

  void Injectors() {
    double j = Max(row::InjectorDutyRow);
    int grade = -1;
    if (j > 100) grade = 0;
    if (j > 125) grade = 1;
    if (j > 150) grade = 2;
    if (f_.FuelInjectedFlag == 1 && grade >= 0) Write("INJCTOR", grade, j);
  }

  void ImpellerSpeed() {
    double i = Max(row::ImpellerRpmRow);
    double s = f_.MaxSafeImpellerRpm;
    int grade = -2;
    if (i > s) grade = 0;
    if (i > 1.15 * s) grade = 1;
    if (i > 1.4 * s) grade = 2;
    // Only a centrifugal supercharger is reported, and its paragraph carries the impeller limit
    // where others carry the engine RPM.
    if (induction_ == 'C' && grade != -2) {
      rpmText_ = f_.MaxSafeImpellerRpmText;
      Write("CENTRPM", grade, i, true);
    }
    // Stands outside the condition, so it runs for every engine that reaches this rule.
    rpmText_ = SignedText(d_);
  }

  void Surge() {
    double u = Max(row::SurgePercentRow);
    int grade = -1;
    if (u > 0) grade = 0;
    if (u > 20) grade = 1;
    if (u > 40) grade = 2;
    if (grade >= 0) Write("SURGE", grade, u);
  }

  void ExhaustToIntakeArea() {
    double e = f_.ExhaustToIntakeAreaPercent;
    // A turbo alone does not raise the target; only nitrous brings a turbocharged engine to 85.
    bool big = induction_ == 'R' || induction_ == 'S' || induction_ == 'C' || nitrous_;
    int r = big ? 85 : 75;
    int grade = -1;
    // At 68 against a target of 85 the gap of 17 passes 5 and 15 but not 25, giving "PEPILO85" at
    // grade 1.
    if (Outside(e, r, 5)) grade = 0;
    if (Outside(e, r, 15)) grade = 1;
    if (Outside(e, r, 25)) grade = 2;
    if (grade == -1) return;
    std::string side = e < r ? "LO" : "HI";
    Write("PEPI" + side + std::to_string(r), grade, e);
    Verbatim("PEPISF" + side);
  }

  void DynamicCompression() {
    double c = f_.DynamicCompressionRatio;
    int grade = -1;
    if (c < 7 || c > 9) grade = 0;
    if (c < 6 || c > 10) grade = 1;
    if (c < 5 || c > 11) grade = 2;
    if (grade < 0) return;
    // A graded ratio lies outside 7 to 9, so comparing with 8 is enough to tell low from high.
    Write(std::string("DYNCR") + (c < 8 ? "LO" : "HI"), grade, c);
  }

  void IdleVacuum() {
    double i = f_.IdleVacuumInHg;
    double r = ByApplication(18.0, 12.0, 6.0);
    int grade = -1;
    if (Outside(i, r, 3)) grade = 0;
    if (Outside(i, r, 6)) grade = 1;
    // For 'M' the target is 18: below 15 is grade 0, below 12 grade 1 and below 9 grade 2.
    if (app_ == 'M' && i < 9) grade = 2;
    // Much vacuum never hurts a street engine, and a race engine is
    // expected to idle with little.
    if (app_ == 'M' && i > r) grade = -1;
    // These cancelling tests must stay after the grading. A race engine idling at 2 is dropped
    // here, while one at 10 keeps grade 0 and is reported as high.
    if (app_ == 'R' && i < r) grade = -1;
    if (grade < 0) return;
    std::string side = i < r ? "LO" : "HI";
    Write("IDLE" + side + App(), grade, i);
    Verbatim("IDLE" + side + "SF");
  }

  const AnalysisFacts& f_;
  bool shortForm_;
  // Must stay declared before d_, which is parsed from it: members are initialized in the order of
  // declaration.
  std::string rpmText_;
  double d_;
  char app_;
  AnalysisPeaks peaks_;
  char induction_ = 'N';
  bool supercharged_ = false;
  bool nitrous_ = false;
  double pistonSpeedAtRpm_ = 0;
  std::vector<ParagraphRequest> out_;
};

}  // namespace

std::vector<ParagraphRequest> SelectParagraphs(const AnalysisFacts& facts,
                                               const AnalysisEntries& entries) {
  return RuleChain(facts, entries).Run();
}

}  // namespace vm
