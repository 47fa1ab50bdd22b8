// Friction lines, section form factors and the section drag of one strip.
#pragma once

namespace visc {

float cf_lam(float rn);         // laminar line 1.328 / Rn^0.5
float cf_turb(float rn);        // turbulent line 0.455 / (log10 Rn)^2.58
float cf_transition(float rn);  // laminar below 5e5, then turbulent joined on
float cf_bounded(float rn);     // turbulent, but not below max(laminar, 0.00293)

// Friction line of a hull or bulb option: 1 laminar, 2 turbulent,
// 3 transition, 4 bounded.  Other options are refused when the deck's
// viscous block is read.
float friction_line(int iopt, float rn);

float ff_a(float tc);  // 1 + 1.2 tc + 70 tc^4
float ff_b(float tc);  // 1 + 2 tc + 60 tc^4

// Start and end of the transition band of a section of thickness ratio tc.
struct Band {
  float r1;
  float r2;
};
Band transition_band(float tc);

// Friction coefficient cf, form factor ff and section drag coefficient cd of
// a strip at Reynolds number rn and thickness ratio tc, options 1 to 7.  For
// any other option nothing is written.
void strip(int iopt, float rn, float tc, float& cf, float& ff, float& cd);

}  // namespace visc
