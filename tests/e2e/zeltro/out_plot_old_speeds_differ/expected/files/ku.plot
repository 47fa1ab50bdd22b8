



KORVAN Plot tables of a small matrix                                                                   QMT/KVL  5 Mar  7

  VEL HEEL  YAW  RUD  TAB    AD-INV    AD-TOT    SIDE-F     V-CLR     L-CLR      SINK      TRIM    L-HULL    S-HULL   S-TOTAL   ADV-TOT   ADV-HLL   ADV-APP   ADV-FIN   ADV-BLB   ADV-WNG   ADV-RUD  SIDE-F^2    ADIRAT    ADTRAT
  kts  deg  deg  deg  deg       m^2       m^2       m^2         m         m         m       deg         m       m^2       m^2       m^2       m^2       m^2       m^2       m^2       m^2       m^2       m^4

 4.00  0.0  0.0  0.0  0.0   0.04560   0.05790   0.00000   0.00000   0.00000   0.01234   0.25000   8.00000  16.00000  20.25000   0.01230   0.00000   0.00000   0.00000   0.00000   0.00000   0.00000   0.00000   1.00000   1.00000
 6.00  0.0  0.0  0.0  0.0   0.09870   0.12210   0.00000   0.00000   0.00000   0.02345   0.37500   8.00000  16.00000  20.25000   0.02340   0.00000   0.00000   0.00000   0.00000   0.00000   0.00000   0.00000   1.00000   1.00000
