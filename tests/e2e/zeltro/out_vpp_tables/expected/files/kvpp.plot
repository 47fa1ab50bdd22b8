



KORVAN VPP tables at a required side force                                                             QMT/KVL 28 Nov 24

  VEL HEEL  YAW  RUD  TAB    AD-INV    AD-TOT    SIDE-F     V-CLR     L-CLR      SINK      TRIM    L-HULL    S-HULL   S-TOTAL   ADV-TOT   ADV-HLL   ADV-APP   ADV-FIN   ADV-BLB   ADV-WNG   ADV-RUD  SIDE-F^2    ADIRAT    ADTRAT
  kts  deg  deg  deg  deg       m^2       m^2       kgf         m         m        mm       deg         m       m^2       m^2       m^2       m^2       m^2       m^2       m^2       m^2       m^2     kgf^2

 6.00  0.0  0.0  0.0  0.0   6.12842   6.14442    1500.0   2.00000   0.10000     10.00   0.30000   8.25000  20.50000  25.37500   0.01600   0.00000   0.00000   0.00000   0.00000   0.00000   0.00000  2250000.   1.00000   1.00000
