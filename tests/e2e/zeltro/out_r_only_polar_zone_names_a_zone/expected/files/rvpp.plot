



KORVAN Rudder-on runs alone                                                                            QMT/KVL 28 Nov 24

  VEL HEEL  YAW  RUD  TAB    AD-INV    AD-TOT    SIDE-F     V-CLR     L-CLR      SINK      TRIM    L-HULL    S-HULL   S-TOTAL   ADV-TOT   ADV-HLL   ADV-APP   ADV-FIN   ADV-BLB   ADV-WNG   ADV-RUD  SIDE-F^2    ADIRAT    ADTRAT
  kts  deg  deg  deg  deg       m^2       m^2       kgf         m         m        mm       deg         m       m^2       m^2       m^2       m^2       m^2       m^2       m^2       m^2       m^2     kgf^2

 6.00 10.0  0.0  1.6  0.0   0.11187   0.12787    2000.0   0.31504   0.02096     14.92   0.30000   8.25000  20.50000  25.37500   0.01600   0.00000   0.00000   0.00000   0.00000   0.00000   0.00000  4000000.   1.00000   1.00000
 8.00 10.0  0.0  2.2  0.0   0.19098   0.20798    2000.0   0.31959   0.04522     16.75   0.30000   8.25000  20.50000  25.37500   0.01700   0.00000   0.00000   0.00000   0.00000   0.00000   0.00000  4000000.   1.00000   1.00000
