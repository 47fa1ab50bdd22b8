      subroutine setmat(
     . nspd,nheel,nyaw,ivu,vu,iyaw,ivhy,heel,vhy,yaw,tab,rud)
c
c     set up test matrix
c
      dimension
     . vu(nspd)
      dimension
     . iyaw(nheel),ivhy(nyaw,nheel)
      dimension
     . heel(nheel),
     . vhy(nspd,nyaw,nheel),
     . yaw(nspd,nyaw,nheel),
     . tab(nspd,nyaw,nheel),
     . rud(nspd,nyaw,nheel)
c
c***********************************************************************
c
c     upright rudder-off half-models
c
      ivu=0
c
      do n=1,nspd
        vu(n)=0.0
      enddo
c
c***********************************************************************
c
c     heel=  0.0
c
      ih= 1
      heel(ih)=  0.0
      iyaw(ih)= 1
c
c***********************************
c
      iy= 1
      ivhy(iy,ih)= 4
      vhy( 1,iy,ih)= 0.00
      vhy( 2,iy,ih)= 2.00
      vhy( 3,iy,ih)= 4.00
      vhy( 4,iy,ih)= 6.00
      yaw( 1,iy,ih)= 0.00
      yaw( 2,iy,ih)= 0.00
      yaw( 3,iy,ih)= 0.00
      yaw( 4,iy,ih)= 0.00
      tab( 1,iy,ih)= 2.55
      tab( 2,iy,ih)= 2.55
      tab( 3,iy,ih)= 0.00
      tab( 4,iy,ih)= 0.00
      rud( 1,iy,ih)= 0.00
      rud( 2,iy,ih)= 0.00
      rud( 3,iy,ih)= 0.00
      rud( 4,iy,ih)= 0.00
c
c***********************************************************************
c
c     zero out remaining heel angle arrays
c
      do ih= 2,nheel
        iyaw(ih)= 0
      enddo
c
c***********************************************************************
c
      return
c
      end
